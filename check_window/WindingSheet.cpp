#include "check_window/WindingSheet.h"

#include <QHash>

#include <algorithm>
#include <array>

#include "check_window/CheckTexts.h"
#include "check_window/WindingDrawing.h"
#include "design/Faults.h"
#include "engine/ReportProducer.h"
#include "engine/TextMetrics.h"
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;
using design::Quantity;
using engine::TFontSpec;
using engine::TQRBand;
using engine::TQRLabel;

namespace {

constexpr double kMarginLeft = 10, kMarginTop = 5;
constexpr double kBodyWidth = 210 - 10 - 5;
constexpr double kLine = 4.2;  // one 8-point line
constexpr double kTitleHeight = 27;
constexpr double kDrawingHeight = 100;
constexpr double kDrawingBoxSize = 92;  // the drawing fits in a square of this side
constexpr double kCoreLeft = 104;
constexpr double kValueLeft = 140;
constexpr double kMarkSize = 2.6;
constexpr double kMinLayerPitchMm = 0.5;  // closer layer lines would merge on paper
constexpr std::array<double, 14> kColumnWidths{11, 13, 15, 22, 13, 11, 13,
                                               13, 13, 13, 13, 12, 16, 16};  // the windings table

TFontSpec Font(double pointSize, bool bold = false) {
    return {fonts::Family(fonts::Face::Verdana), pointSize, bold};
}

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString Shown(const check::TDesignTexts& design, Quantity q) {
    return FromUtf8(design::TextIn(design.inputs, design.results, q));
}

// A text on the sheet's blank paper: nothing lies beneath it, so it needs no white box.
void Caption(TQRBand& band, double left, double top, const QString& text,
             TFontSpec font = Font(8)) {
    band.Add(TQRLabel{left, top, text, std::move(font), true});
}

}  // namespace

// Text widths as the sum of their characters' advances, each character measured once for the
// sheet's life: measuring whole texts at the engine's size loads every glyph from the font file
// anew and made filling the sheet take longer than producing and drawing it. The sheet's fonts
// have no kerning between digits, and a wrapped line keeps a margin for the rest.
class TWindingSheetReport::TCharWidths {
public:
    explicit TCharWidths(const TFontSpec& font) : metrics_(font) {}
    double WidthMm(const QString& text) {
        double width = 0;
        for (const QChar c : text) width += Advance(c.unicode());
        return width;
    }
    double LineHeightMm() const { return metrics_.LineHeightMm(); }

private:
    // The sheet's letters (Latin with its accents) in a table, the rare others (Ω, ², –) by hash.
    static constexpr char16_t kTabled = 0x250;
    double Advance(char16_t c) {
        if (c < kTabled) {
            double& known = tabled_[c];
            if (known < 0) known = metrics_.WidthMm(QString(QChar(c)));
            return known;
        }
        auto found = advances_.constFind(c);
        if (found == advances_.constEnd())
            found = advances_.insert(c, metrics_.WidthMm(QString(QChar(c))));
        return *found;
    }

    engine::TTextMetrics metrics_;
    std::array<double, kTabled> tabled_ = MakeUnknown();
    QHash<char16_t, double> advances_;

    static constexpr std::array<double, kTabled> MakeUnknown() {
        std::array<double, kTabled> unknown{};
        unknown.fill(-1);
        return unknown;
    }
};

namespace {

using TCharWidths = TWindingSheetReport::TCharWidths;

// Breaks `text` into lines no wider than `widthMm` at blanks.
QStringList Wrapped(const QString& text, TCharWidths& metrics, double widthMm) {
    const double blank = metrics.WidthMm(QStringLiteral(" "));
    QStringList lines;
    QString line;
    double lineWidth = 0;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const double wordWidth = metrics.WidthMm(word);
        if (!line.isEmpty() && lineWidth + blank + wordWidth > widthMm) {
            lines << line;
            line.clear();
        }
        if (line.isEmpty()) {
            line = word;
            lineWidth = wordWidth;
        } else {
            line += u' ' + word;
            lineWidth += blank + wordWidth;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

QString InputsLine(const check::TDesignTexts& d) {
    return u"Up = "_s + Shown(d, Quantity::Up) + u" V, f = "_s + Shown(d, Quantity::Freq) +
           u" Hz, Bmax = "_s + Shown(d, Quantity::Bmax) + u" T, Gp = "_s + Shown(d, Quantity::Gp) +
           u" A/mm², Gs = "_s + Shown(d, Quantity::Gs) + u" A/mm², Koef = "_s +
           Shown(d, Quantity::Koef);
}

// The secondaries that are in use: a voltage and a current other than 0.
QString SecondariesLine(const check::TDesignTexts& d) {
    const std::array<std::pair<Quantity, Quantity>, 4> secondaries{{
        {Quantity::Us1, Quantity::Is1},
        {Quantity::Us2, Quantity::Is2},
        {Quantity::Us3, Quantity::Is3},
        {Quantity::Us4, Quantity::Is4},
    }};
    const auto unused = [&d](Quantity q) {
        try {
            return design::ValueOfText(design::TextIn(d.inputs, d.results, q), d.format) == 0;
        } catch (const design::TCalcFault&) {
            return false;  // shown as it stands
        }
    };
    QStringList parts;
    for (std::size_t k = 0; k < secondaries.size(); ++k) {
        const auto [voltage, current] = secondaries[k];
        if (unused(voltage) && unused(current)) continue;
        parts << u"S%1 "_s.arg(k + 1) + Shown(d, voltage) + u" V "_s + Shown(d, current) + u" A"_s;
    }
    return u"Sekundari: "_s + (parts.isEmpty() ? u"nijedan"_s : parts.join(u", "_s));
}

QString CoreLine(const check::TDesignTexts& d) {
    return u"Jezgro: A = "_s + Shown(d, Quantity::A) + u", B = "_s + Shown(d, Quantity::B) +
           u", Susv = "_s + Shown(d, Quantity::Susv) + u", "_s + Shown(d, Quantity::NpoV) +
           u" Zav/V; primar "_s + Shown(d, Quantity::BrNP) + u" Zav"_s;
}

// The drawing as vector items, scaled to fit the box at (left, top).
QTransform AddDrawing(TQRBand& band, const check_window::TWindingDrawing& drawing, double left,
                      double top, TCharWidths& labelMetrics) {
    const QRectF bounds = drawing.boundsMm;
    const double scale =
        std::min(kDrawingBoxSize / bounds.width(), kDrawingBoxSize / bounds.height());
    const QTransform toBand(scale, 0, 0, scale, left - bounds.left() * scale,
                            top - bounds.top() * scale);
    const auto at = [&toBand](const QRectF& mm) { return toBand.mapRect(mm); };
    for (const check_window::TDrawnRect& r : drawing.rects) {
        const QRectF box = at(r.mm);
        band.Add(engine::TQRFilledRect{box.left(), box.top(), box.width(), box.height(), r.color});
    }
    const double lineTop = toBand.map(QPointF(0, drawing.layerTopMm)).y();
    const double lineBottom = toBand.map(QPointF(0, drawing.layerBottomMm)).y();
    double lastX = -1e9;
    for (const check_window::TLayerLine& line : drawing.layerLines) {
        const double x = toBand.map(QPointF(line.xMm, 0)).x();
        if (x - lastX < kMinLayerPitchMm) continue;
        lastX = x;
        band.Add(engine::TQRFilledRect{x - 0.05, lineTop, 0.1, lineBottom - lineTop, line.color});
    }
    const QRectF window = at(drawing.windowMm);
    band.Add(engine::TQRRectOutline{window.left(), window.top(), window.width(), window.height(),
                                    Qt::black, 0.2});
    if (!drawing.overflowMm.isEmpty()) {
        const QRectF overflow = at(drawing.overflowMm);
        band.Add(engine::TQRRectOutline{overflow.left(), overflow.top(), overflow.width(),
                                        overflow.height(), check_window::kOverflowColor.darker(130),
                                        0.4});
    }
    for (const check_window::TDrawnLabel& label : drawing.labels) {
        const QPointF centre = toBand.map(label.centreMm);
        // On its white box over the winding's colour.
        band.Add(TQRLabel{centre.x() - labelMetrics.WidthMm(label.text) / 2,
                          centre.y() - labelMetrics.LineHeightMm() / 2, label.text, Font(7)});
    }
    return toBand;
}

}  // namespace

TWindingSheetReport::TWindingSheetReport(std::function<QDateTime()> clock, QObject* owner)
    : Report(owner) {
    Report.setObjectName(u"WindingSheet"_s);
    Report.PaperMm = {210, 297};
    Report.Orientation = QPageLayout::Portrait;
    Report.MarginsMm = {kMarginLeft, kMarginTop, 5.0, 5.0};
    Report.Clock = std::move(clock);
}

TWindingSheetReport::~TWindingSheetReport() = default;

void TWindingSheetReport::Fill(const check::TDesignTexts& design, const check::TCheck& check,
                               const check::TAssumptions& assumptions) {
    const design::TNumberFormat& format = design.format;
    if (!text8_) {
        text8_ = std::make_unique<TCharWidths>(Font(8));
        text7_ = std::make_unique<TCharWidths>(Font(7));
        const QStringList headings = check_window::WindingHeadings();
        for (qsizetype c = 0; c < headings.size() && c < qsizetype(kColumnWidths.size()); ++c)
            headingLines_.push_back(
                Wrapped(headings[c], *text7_, kColumnWidths[std::size_t(c)] - 2));
    }
    TCharWidths& text8 = *text8_;
    TCharWidths& text7 = *text7_;
    Report.ClearBands();

    // Every band is a title band: the sheet is one page whatever it holds.
    TQRBand& title = Report.AddBand(engine::TBandType::rbTitle, kTitleHeight);
    Caption(title, 0.5, 2, u"Provera konstrukcije – namotajni list"_s, Font(12));
    title.Add(engine::TQRSysData{140.28, 2.5, Font(10)});
    title.Add(engine::TQRShape{0, 9.5, kBodyWidth, 1});
    Caption(title, 0.5, 12, InputsLine(design));
    Caption(title, 0.5, 12 + kLine, SecondariesLine(design));
    Caption(title, 0.5, 12 + 2 * kLine, CoreLine(design));

    TQRBand& verdicts = Report.AddBand(engine::TBandType::rbTitle, 0);
    double top = 0;
    Caption(verdicts, 0.5, top, u"Ocena"_s, Font(9, true));
    top += kLine + 0.8;
    const auto addVerdict = [&](const QString& text, check::TSeverity severity) {
        verdicts.Add(engine::TQRFilledRect{0.5, top + 0.6, kMarkSize, kMarkSize,
                                           check_window::SeverityColor(severity)});
        for (const QString& line : Wrapped(text, text8, kBodyWidth - 6)) {
            Caption(verdicts, 5, top, line);
            top += kLine;
        }
    };
    if (!check.possible && check.reason) {
        addVerdict(QString::fromUtf8(check::ReasonText(*check.reason).data(),
                                     qsizetype(check::ReasonText(*check.reason).size())),
                   check::TSeverity::Bad);
    }
    for (const check::TVerdict& verdict : check.verdicts) {
        addVerdict(FromUtf8(verdict.text), verdict.severity);
    }
    if (check.suggestion) {
        Caption(verdicts, 5, top, u"Predlog: "_s + check_window::SuggestionText(*check.suggestion),
                Font(8, true));
        top += kLine;
    }
    verdicts.Height = top + 2;

    drawingToPage_ = {};
    if (check.possible) {
        TQRBand& drawing = Report.AddBand(engine::TBandType::rbTitle, kDrawingHeight);
        const double drawingTop = 2;
        const QTransform toBand = AddDrawing(
            drawing, check_window::DrawingOf(check, assumptions, format), 0.5, drawingTop, text7);
        // The band's place on the page: its top is where the bands above it end.
        const double bandTop = kMarginTop + engine::AdvancedHeight(kTitleHeight) +
                               engine::AdvancedHeight(verdicts.Height);
        drawingToPage_ = toBand * QTransform::fromTranslate(kMarginLeft, bandTop);

        double line = drawingTop;
        Caption(drawing, kCoreLeft, line, u"Jezgro"_s, Font(9, true));
        line += kLine + 0.8;
        for (const check_window::TLine& item :
             check_window::CoreLines(check, FromUtf8(design.inputs.Koef), format)) {
            Caption(drawing, kCoreLeft, line, item.caption);
            for (const QString& part : Wrapped(item.value, text8, kBodyWidth - kValueLeft)) {
                Caption(drawing, kValueLeft, line, part);
                line += kLine;
            }
        }

        TQRBand& table = Report.AddBand(engine::TBandType::rbTitle, 0);
        const std::vector<QStringList> rows = check_window::WindingRows(check, format);
        const TFontSpec cellFont = Font(7);
        double rowTop = 0;
        Caption(table, 0.5, rowTop, u"Namotaji"_s, Font(9, true));
        rowTop += kLine + 0.8;
        // Headings broken into lines at blanks; the numbers right-justified under them.
        const auto addRow = [&](qsizetype columns, const auto& partsOf) {
            double left = 0.5;
            int lines = 1;
            for (qsizetype c = 0; c < columns && c < qsizetype(kColumnWidths.size()); ++c) {
                const double width = kColumnWidths[std::size_t(c)];
                const QStringList& parts = partsOf(c);
                for (qsizetype p = 0; p < parts.size(); ++p) {
                    const double textLeft =
                        c == 0 ? left : left + width - 1 - text7.WidthMm(parts[p]);
                    Caption(table, textLeft, rowTop + double(p) * 3.4, parts[p], cellFont);
                }
                lines = std::max(lines, int(parts.size()));
                left += width;
            }
            rowTop += double(lines) * 3.4 + 0.8;
        };
        addRow(qsizetype(headingLines_.size()),
               [this](qsizetype c) -> const QStringList& { return headingLines_[std::size_t(c)]; });
        table.Add(engine::TQRShape{0.5, rowTop - 0.9, kBodyWidth - 1, 0.4});
        QStringList cell(QString{});
        for (const QStringList& row : rows) {
            addRow(row.size(), [&cell, &row](qsizetype c) -> const QStringList& {
                cell.front() = row[c];
                return cell;
            });
        }
        table.Height = rowTop + 2;
    }

    TQRBand& assumed = Report.AddBand(engine::TBandType::rbTitle, 0);
    double line = 0;
    Caption(assumed, 0.5, line, u"Pretpostavke"_s, Font(9, true));
    line += kLine + 0.8;
    std::vector<check_window::TLine> items = {
        {u"Lim"_s, check_window::SteelText(assumptions)},
        {u"Žica"_s, check_window::WireGradeText(assumptions.wireGrade)}};
    for (check_window::TLine& item : check_window::FixedAssumptionLines(assumptions, format)) {
        items.push_back(std::move(item));
    }
    // Two columns.
    const std::size_t half = (items.size() + 1) / 2;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double left = i < half ? 0.5 : 98;
        const double itemTop = line + double(i % half) * kLine;
        Caption(assumed, left, itemTop, items[i].caption);
        Caption(assumed, left + 45, itemTop, items[i].value);
    }
    assumed.Height = line + double(half) * kLine + 2;
}
