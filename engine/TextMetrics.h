#pragma once
// The report's fonts and their measures, in one device-independent unit. Text is set and measured
// in hundredths of a point (a font of 10 pt has a pixel size of 1000 units), because Qt rounds a
// font's size to whole logical units: in millimetres a 10 pt font would come out as 4 mm.

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <deque>
#include <utility>

#include "DisplayList.h"

namespace engine {

inline constexpr double kUnitsPerPoint = 100;
inline constexpr double kUnitsPerMm = kUnitsPerPoint * 72 / 25.4;

// The font of `designed` with its size in units; the family resolves to its substitute through
// the font mapping (fonts::RegisterFonts).
QFont FontInUnits(const TFontSpec& designed);

// Measures of text in `designed`, in millimetres, the same on every device and thread.
class TTextMetrics {
public:
    explicit TTextMetrics(const TFontSpec& designed);

    const QFont& Font() const { return font_; }

    double WidthMm(const QString& text) const;
    double AscentMm() const;
    double LineHeightMm() const;  // ascent plus descent: one text line
    // `text` when it is not wider than `boxWidthMm`, else its longest leading part narrower than
    // it.
    QString FitLeading(const QString& text, double boxWidthMm) const;

private:
    QFont font_;
    QFontMetricsF metrics_;
};

// The measures of the few fonts a page uses, made once each; what For returns stays in place as
// long as the cache.
class TMetricsCache {
public:
    const TTextMetrics& For(const TFontSpec& designed);

private:
    std::deque<std::pair<TFontSpec, TTextMetrics>> entries_;
};

}  // namespace engine
