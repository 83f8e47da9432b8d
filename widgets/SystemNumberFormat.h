#pragma once
// The separators that every quantity's text uses: those of the system locale, from Qt's own locale
// data (the C library's locale never takes part).

#include <QLocale>

#include "design/Conversions.h"

inline design::TNumberFormat SystemNumberFormat() {
    const QLocale locale = QLocale::system();
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}
