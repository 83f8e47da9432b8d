#pragma once
// Reads a PDF with poppler-utils: the words with their boxes (pdftotext -bbox), the page count
// and size (pdfinfo) and the fonts (pdffonts). Positions are converted to millimetres.

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace pdfprobe {

inline constexpr double kMmPerPoint = 25.4 / 72;

struct TWord {
    int page = 0;  // 1-based
    QString text;
    QRectF boxMm;
};

inline QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext writes XHTML: the five predefined entities are all that can occur in a word.
inline QString Unescaped(QString text) {
    text.replace(u"&lt;"_qs, u"<"_qs).replace(u"&gt;"_qs, u">"_qs);
    text.replace(u"&quot;"_qs, u"\""_qs).replace(u"&apos;"_qs, u"'"_qs);
    return text.replace(u"&amp;"_qs, u"&"_qs);
}

inline std::vector<TWord> Words(const QString& pdf) {
    const QString xhtml =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<TWord> words;
    int page = 0;
    static const QRegularExpression token(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = token.globalMatch(xhtml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        const auto mm = [&m](int i) { return m.captured(i).toDouble() * kMmPerPoint; };
        words.push_back(
            {page, Unescaped(m.captured(5)), QRectF(QPointF(mm(1), mm(2)), QPointF(mm(3), mm(4)))});
    }
    return words;
}

// The words on `page` joined by blanks, in reading order.
inline QString Text(const std::vector<TWord>& words, int page = 1) {
    QStringList texts;
    for (const TWord& word : words) {
        if (word.page == page) texts << word.text;
    }
    return texts.join(QLatin1Char(' '));
}

// "Pages:", "Page size:" and the other lines of pdfinfo, by key.
inline QString Info(const QString& pdf, const QString& key) {
    const QStringList lines = Run(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(key + QLatin1Char(':'))) return line.mid(key.size() + 1).trimmed();
    }
    return {};
}

// pdffonts' table rows (after the two header lines).
inline QStringList Fonts(const QString& pdf) {
    QStringList rows =
        Run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return rows.mid(2);
}

}  // namespace pdfprobe
