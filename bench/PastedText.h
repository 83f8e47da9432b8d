#pragma once
// The text the paste benchmarks paste: digits only (the field fills up, then refuses every digit),
// or digits mixed with signs, separators, exponent marks and refused letters.

#include <QString>

namespace bench {

inline QString PastedText(int length, bool mixed) {
    const QString pattern =
        mixed ? QStringLiteral("12-3.4E5x6,7e-8 90") : QStringLiteral("1234567890");
    QString text;
    text.reserve(length);
    while (text.size() < length) text += pattern;
    text.truncate(length);
    return text;
}

}  // namespace bench
