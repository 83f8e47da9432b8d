#include "TextMetrics.h"

namespace engine {

QFont FontInUnits(const TFontSpec& designed) {
    QFont font(designed.family);
    font.setPixelSize(qRound(designed.pointSize * kUnitsPerPoint));
    font.setBold(designed.bold);
    // Outlines as designed, so widths scale exactly from the measuring size to any device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TTextMetrics::TTextMetrics(const TFontSpec& designed)
    : font_(FontInUnits(designed)), metrics_(font_) {}

double TTextMetrics::WidthMm(const QString& text) const {
    return metrics_.horizontalAdvance(text) / kUnitsPerMm;
}

double TTextMetrics::AscentMm() const {
    return QFontMetricsF(font_).ascent() / kUnitsPerMm;
}

double TTextMetrics::LineHeightMm() const {
    return (metrics_.ascent() + metrics_.descent()) / kUnitsPerMm;
}

QString TTextMetrics::FitLeading(const QString& text, double boxWidthMm) const {
    const QFontMetricsF& metrics = metrics_;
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

const TTextMetrics& TMetricsCache::For(const TFontSpec& designed) {
    for (const auto& [known, metrics] : entries_) {
        if (known == designed) return metrics;
    }
    return entries_.emplace_back(designed, TTextMetrics(designed)).second;
}

}  // namespace engine
