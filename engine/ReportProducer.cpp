#include "ReportProducer.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <utility>

#include "TextMetrics.h"

namespace engine {

// The locale's long time format without its time zone ("HH:mm:ss t" gives "HH:mm:ss"): the
// report shows the time of day, and the zone's name would run past the right margin.
static QString LongTimeFormat(const QLocale& locale) {
    static const QRegularExpression zone(QStringLiteral("\\(?\\bt+\\b\\)?"));
    return locale.timeFormat(QLocale::LongFormat).remove(zone).simplified();
}

QString DateTimeText(const QDateTime& moment, const QLocale& locale) {
    QString text = locale.toString(moment.date(), QLocale::ShortFormat);
    const QTime time = moment.time();
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0) {
        text += QLatin1Char(' ') + locale.toString(time, LongTimeFormat(locale));
    }
    return text;
}

double AdvancedHeight(double heightMm) {
    return std::round(heightMm * 10) / 10;
}

namespace {

// Puts one band's items onto a page at the band's top-left corner.
class TBandPrinter {
public:
    TBandPrinter(const TReportLayout& layout, TPage& page) : layout_(layout), page_(page) {}

    void Print(const TBandLayout& band, QPointF originMm, double widthMm) {
        origin_ = originMm;
        if (band.topFrame) page_.items.push_back(TLine{originMm, originMm + QPointF(widthMm, 0)});
        for (const TQRItem& item : band.items) {
            std::visit([this](const auto& printed) { Add(printed); }, item);
        }
    }

private:
    QPointF At(double left, double top) const { return origin_ + QPointF(left, top); }

    void Add(const TQRLabel& label) {
        if (label.Transparent) {
            page_.items.push_back(
                TTextRun{At(label.Left, label.Top), label.Caption, label.Font, {}});
            return;
        }
        const TTextMetrics& metrics = fonts_.For(label.Font);
        page_.items.push_back(TTextRun{At(label.Left, label.Top),
                                       label.Caption,
                                       label.Font,
                                       {WidthMm(metrics, label.Caption), metrics.LineHeightMm()}});
    }

    void Add(const TQRSysData& sysData) {
        // The moment is taken once, when the first band that shows it is produced.
        if (!moment_) moment_ = layout_.clock();
        page_.items.push_back(TTextRun{At(sysData.Left, sysData.Top),
                                       DateTimeText(*moment_, layout_.locale),
                                       sysData.Font,
                                       {}});
    }

    void Add(const TQRShape& shape) {
        const double middle = shape.Top + shape.Height / 2;
        page_.items.push_back(TLine{At(shape.Left, middle), At(shape.Left + shape.Width, middle)});
    }

    void Add(const TAQRCell& cell) {
        page_.items.push_back(
            TRectangle{QRectF(At(cell.Left, cell.Top), QSizeF(cell.Width, cell.Height))});
    }

    void Add(const TAQRLabel& value) {
        const TTextMetrics& metrics = fonts_.For(value.Font);
        const QString shown = FitLeading(metrics, value.Caption, value.Width);
        const double left = value.Left + value.Width - WidthMm(metrics, shown);
        page_.items.push_back(TTextRun{At(left, value.Top), shown, value.Font, {}});
    }

    // Colours go onto the page as opaque 8-bit RGB, as a saved report holds them.
    static QColor Opaque(const QColor& color) { return QColor(color.rgb()); }

    void Add(const TQRFilledRect& rect) {
        page_.items.push_back(TFilledRectangle{
            QRectF(At(rect.Left, rect.Top), QSizeF(rect.Width, rect.Height)), Opaque(rect.Color)});
    }

    void Add(const TQRRectOutline& outline) {
        page_.items.push_back(TRectangleOutline{
            QRectF(At(outline.Left, outline.Top), QSizeF(outline.Width, outline.Height)),
            Opaque(outline.Color), outline.LineWidth});
    }

    void Add(const TQRLine& line) {
        page_.items.push_back(
            TLine{At(line.Left, line.Top), At(line.Right, line.Bottom), line.LineWidth});
    }

    // The same texts come again and again (the windings' captions and units, equal values in
    // equal cells): each is measured once a production.
    double WidthMm(const TTextMetrics& metrics, const QString& text) {
        const std::pair key(&metrics, text);
        auto known = widths_.constFind(key);
        if (known == widths_.cend()) known = widths_.insert(key, metrics.WidthMm(text));
        return *known;
    }

    QString FitLeading(const TTextMetrics& metrics, const QString& text, double widthMm) {
        const std::pair key(std::pair(&metrics, text), widthMm);
        auto known = fitted_.constFind(key);
        if (known == fitted_.cend()) known = fitted_.insert(key, metrics.FitLeading(text, widthMm));
        return *known;
    }

    const TReportLayout& layout_;
    TPage& page_;
    QPointF origin_;
    std::optional<QDateTime> moment_;
    TMetricsCache fonts_;
    QHash<std::pair<const TTextMetrics*, QString>, double> widths_;
    QHash<std::pair<std::pair<const TTextMetrics*, QString>, double>, QString> fitted_;
};

double TotalHeight(const std::vector<TBandLayout>& bands) {
    double total = 0;
    for (const TBandLayout& band : bands) total += AdvancedHeight(band.height);
    return total;
}

}  // namespace

void ProduceReport(const TReportLayout& layout, const std::function<void(TPage)>& pageDone,
                   const std::function<bool()>& cancelled) {
    const double left = layout.marginsMm.left();
    const double width = layout.sheetMm.width() - left - layout.marginsMm.right();
    const double footerTop =
        layout.sheetMm.height() - layout.marginsMm.bottom() - TotalHeight(layout.footerBands);

    TPage page{layout.sheetMm, layout.orientation, {}};
    TBandPrinter printer(layout, page);
    double top = layout.marginsMm.top();
    const auto newPage = [&] {
        pageDone(std::exchange(page, TPage{layout.sheetMm, layout.orientation, {}}));
        top = layout.marginsMm.top();
    };
    const auto print = [&](const TBandLayout& band) {
        if (band.forceNewPage && top > layout.marginsMm.top()) newPage();
        printer.Print(band, {left, top}, width);
        top += AdvancedHeight(band.height);
    };

    for (const TBandLayout& band : layout.titleBands) {
        if (cancelled && cancelled()) return;
        print(band);
    }
    for (const TBandLayout& band : layout.bodyBands) {
        if (cancelled && cancelled()) return;
        // A band that does not fit above the footer's place starts the next page.
        if (top + AdvancedHeight(band.height) > footerTop && top > layout.marginsMm.top())
            newPage();
        print(band);
    }
    if (cancelled && cancelled()) return;
    top = footerTop;
    for (const TBandLayout& band : layout.footerBands) print(band);
    pageDone(std::move(page));
}

}  // namespace engine
