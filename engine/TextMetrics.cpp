#include "TextMetrics.h"

#include <QFontMetricsF>

namespace engine {

QFont FontInUnits(const TFontSpec& spec) {
    QFont font(spec.family);
    font.setPixelSize(qRound(spec.pointSize * kUnitsPerPoint));
    font.setBold(spec.bold);
    // Outlines as designed, so widths scale exactly from the measuring size to any device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TTextMetrics::TTextMetrics(const TFontSpec& spec) : font_(FontInUnits(spec)) {}

double TTextMetrics::WidthMm(const QString& text) const {
    return QFontMetricsF(font_).horizontalAdvance(text) / kUnitsPerMm;
}

double TTextMetrics::AscentMm() const {
    return QFontMetricsF(font_).ascent() / kUnitsPerMm;
}

double TTextMetrics::LineHeightMm() const {
    const QFontMetricsF metrics(font_);
    return (metrics.ascent() + metrics.descent()) / kUnitsPerMm;
}

QString TTextMetrics::FitLeading(const QString& text, double boxWidthMm) const {
    const QFontMetricsF metrics(font_);
    const double limit = boxWidthMm * kUnitsPerMm;
    if (metrics.horizontalAdvance(text) <= limit) return text;
    // Widths grow with the length of the leading part; find the longest one below the limit.
    qsizetype low = 0;
    qsizetype high = text.size();  // text.left(high) is known not to fit
    while (high - low > 1) {
        const qsizetype middle = low + (high - low) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) < limit) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return text.left(low);
}

}  // namespace engine
