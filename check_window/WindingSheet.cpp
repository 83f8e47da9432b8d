#include "check_window/WindingSheet.h"

#include <QHash>

#include <algorithm>
#include <array>

#include "check/CoreAreaPassed.h"
#include "check_window/CheckTexts.h"
#include "check_window/WindingDrawing.h"
#include "check_window/WindingSheetBench.h"
#include "check_window/WindingSheetCurves.h"
#include "check_window/WindingSheetLayout.h"
#include "check_window/WindingSheetLoads.h"
#include "check_window/WindingSheetSafety.h"
#include "design/Faults.h"
#include "engine/ReportProducer.h"
#include "engine/TextMetrics.h"
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;
using check_window::sheet::Caption;
using check_window::sheet::Font;
using check_window::sheet::kBodyWidth;
using check_window::sheet::kCellLine;
using check_window::sheet::kLine;
using check_window::sheet::Wrapped;
using design::Quantity;
using engine::TFontSpec;
using engine::TQRBand;
using engine::TQRLabel;

namespace {

constexpr double kMarginLeft = 10, kMarginTop = 5;
constexpr double kTitleHeight = 27;
constexpr double kPageBodyHeight = 297 - 5 - 5;
// The drawing fits in a square of this side, smaller where the page needs the room.
constexpr double kDrawingBoxSize = 92, kLeastDrawingBoxSize = 50;
constexpr double kDrawingTop = 2;
constexpr double kScaleBarMaxMm = 30;    // on paper
constexpr double kScaleBarHeight = 6.5;  // below the drawing, its gap included
constexpr double kCoreLeft = 98;
constexpr double kValueLeft = 126;
constexpr double kMarkSize = 2.6;
constexpr double kMinLayerPitchMm = 0.5;  // closer layer lines would merge on paper
constexpr std::array<double, 14> kColumnWidths{11, 13, 15, 22, 13, 11, 13,
                                               13, 13, 13, 13, 12, 16, 16};  // the windings table
constexpr std::array<double, 10> kBenchWidths{9, 15, 15, 12, 18, 20, 20, 20, 16, 30};
// The rectifier loads' table; its DC, ripple and peak current columns hold three figures each.
constexpr std::array<double, 15> kLoadWidths{6, 16, 9, 9, 9, 8, 12, 12, 12, 12, 11, 24, 13, 20, 21};

// The verdicts' sizes, largest first: in the body's size; in the tables' where the page would not
// hold them in their own; in 6 points, the least a printed sheet reads at arm's length, where a
// long list of verdicts would still leave the drawing less than its least box.
struct TVerdictSize {
    double points, step, mark;
};
constexpr std::array<TVerdictSize, 3> kVerdictSizes{
    {{8, kLine, kMarkSize}, {7, kCellLine, kMarkSize - 0.4}, {6, 2.9, kMarkSize - 0.7}}};

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString Shown(const check::TDesignTexts& design, Quantity q) {
    return FromUtf8(design::TextIn(design.inputs, design.results, q));
}

}  // namespace

// Text widths as the sum of their characters' advances, each character measured once for the
// sheet's life: measuring whole texts at the engine's size loads every glyph from the font file
// anew and made filling the sheet take longer than producing and drawing it. The sheet's fonts
// have no kerning between digits, and a wrapped line keeps a margin for the rest.
class TWindingSheetReport::TCharWidths {
public:
    explicit TCharWidths(const TFontSpec& font) : metrics_(font) {}
    double WidthMm(QStringView text) {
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

namespace check_window::sheet {

TFontSpec Font(double pointSize, bool bold) {
    return {fonts::Family(fonts::Face::Verdana), pointSize, bold};
}

void Caption(TQRBand& band, double left, double top, const QString& text, TFontSpec font) {
    band.Add(TQRLabel{left, top, text, std::move(font), true});
}

double WidthMm(TCharWidths& metrics, QStringView text) {
    return metrics.WidthMm(text);
}

double LineHeightMm(const TCharWidths& metrics) {
    return metrics.LineHeightMm();
}

// Each line is cut from the text once, not built word by word.
QStringList Wrapped(const QString& text, TCharWidths& metrics, double widthMm) {
    const QString words = text.simplified();
    const double blank = metrics.WidthMm(u" ");
    QStringList lines;
    qsizetype lineStart = 0, lineEnd = 0;  // the line so far, words[lineStart, lineEnd)
    double lineWidth = 0;
    for (qsizetype start = 0; start < words.size();) {
        qsizetype end = words.indexOf(u' ', start);
        if (end < 0) end = words.size();
        const double wordWidth = metrics.WidthMm(QStringView(words).sliced(start, end - start));
        if (lineEnd > lineStart && lineWidth + blank + wordWidth > widthMm) {
            lines << words.sliced(lineStart, lineEnd - lineStart);
            lineStart = start;
            lineWidth = wordWidth;
        } else {
            lineWidth += (lineEnd > lineStart ? blank : 0) + wordWidth;
        }
        lineEnd = end;
        start = end + 1;
    }
    if (lineEnd > lineStart) lines << words.sliced(lineStart, lineEnd - lineStart);
    return lines;
}

}  // namespace check_window::sheet

namespace {

using TCharWidths = TWindingSheetReport::TCharWidths;

// A table from `top` on: the headings broken into lines, a rule, one line per row; the first
// column left-justified, the others right-justified under their headings. Returns its bottom.
template <std::size_t Columns>
double AddTable(TQRBand& band, double top, const std::vector<QStringList>& headingLines,
                const std::vector<QStringList>& rows, const std::array<double, Columns>& widths,
                TCharWidths& metrics) {
    const TFontSpec cellFont = Font(7);
    const auto addRow = [&](qsizetype columns, const auto& partsOf) {
        double left = 0.5;
        int lines = 1;
        for (qsizetype c = 0; c < columns && c < qsizetype(widths.size()); ++c) {
            const double width = widths[std::size_t(c)];
            const QStringList& parts = partsOf(c);
            for (qsizetype p = 0; p < parts.size(); ++p) {
                const double textLeft =
                    c == 0 ? left : left + width - 1 - metrics.WidthMm(parts[p]);
                Caption(band, textLeft, top + double(p) * kCellLine, parts[p], cellFont);
            }
            lines = std::max(lines, int(parts.size()));
            left += width;
        }
        top += double(lines) * kCellLine + 0.8;
    };
    addRow(qsizetype(headingLines.size()), [&headingLines](qsizetype c) -> const QStringList& {
        return headingLines[std::size_t(c)];
    });
    band.Add(engine::TQRShape{0.5, top - 0.9, kBodyWidth - 1, 0.4});
    QStringList cell(QString{});
    for (const QStringList& row : rows) {
        addRow(row.size(), [&cell, &row](qsizetype c) -> const QStringList& {
            cell.front() = row[c];
            return cell;
        });
    }
    return top;
}

// A band of its own: the title, a note wrapped in 7 pt over the body's width, and the table.
template <std::size_t Columns>
TQRBand& AddNotedTable(engine::TQuickRep& report, const QString& title, const QString& note,
                       const std::vector<QStringList>& headingLines,
                       const std::vector<QStringList>& rows,
                       const std::array<double, Columns>& widths, TCharWidths& metrics) {
    TQRBand& band = report.AddBand(engine::TBandType::rbTitle, 0);
    double top = 0;
    Caption(band, 0.5, top, title, Font(9, true));
    top += kLine + 0.8;
    for (const QString& part : Wrapped(note, metrics, kBodyWidth - 1)) {
        Caption(band, 0.5, top, part, Font(7));
        top += kCellLine;
    }
    band.Height = AddTable(band, top + 0.8, headingLines, rows, widths, metrics) + 2;
    return band;
}

// Each heading broken into lines that fit its column.
template <std::size_t Columns>
std::vector<QStringList> HeadingLines(const QStringList& headings,
                                      const std::array<double, Columns>& widths,
                                      TCharWidths& metrics) {
    std::vector<QStringList> lines;
    for (qsizetype c = 0; c < headings.size() && c < qsizetype(widths.size()); ++c)
        lines.push_back(Wrapped(headings[c], metrics, widths[std::size_t(c)] - 2));
    return lines;
}

// The window's core block and the laminations to stack.
std::vector<check_window::TLine> CoreBlock(const check::TCheck& check,
                                           const check::TAssumptions& assumptions,
                                           const QString& koefText,
                                           const design::TNumberFormat& format) {
    std::vector<check_window::TLine> lines = check_window::CoreLines(check, koefText, format);
    lines.push_back({u"Za paket"_s, check_window::LaminationsText(check, assumptions, format)});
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

// The turns per volt and the primary's turns: the calculation's, or with a test winding the core's
// as it was found running and the primary's as it is to be (kept, or wound anew). Below Smin the
// calculation's fields hold no turns for this core (0, or an earlier core's): the sheet then gives
// the turns the check winds, those the calculation gives when its core-area test passes.
QString CoreLine(const check::TDesignTexts& d, const check::TCheck& check) {
    const check::TCopyRun passed =
        d.results.CoreTooSmall && check.possible ? check::AsIfCoreAreaPassed(d) : check::TCopyRun{};
    const check::TDesignTexts& from = passed.texts ? *passed.texts : d;
    QString turns = Shown(from, Quantity::NpoV) + u" Zav/V; primar "_s +
                    Shown(from, Quantity::BrNP) + u" Zav"_s;
    if (const std::optional<check::TTestWindingCheck>& test = check.rewind.testWinding;
        test && check.possible)
        turns = check_window::Number(test->turnsPerVolt, 3, d.format) +
                u" Zav/V (probni namotaj); primar "_s +
                QString::number(check.windings.front().turnsToWind) + u" Zav"_s +
                (check.rewind.primaryKept ? u" (ostaje)"_s : QString());
    return u"Jezgro: A = "_s + Shown(d, Quantity::A) + u", B = "_s + Shown(d, Quantity::B) +
           u", Susv = "_s + Shown(d, Quantity::Susv) + u", "_s + turns;
}

// The drawing is not to the page's own scale: a bar of a round length of the drawing's
// millimetres, its ends marked, and that length beside it.
void AddScaleBar(TQRBand& band, double scale, double left, double top) {
    double length = 1;
    for (const double round : {2.0, 5.0, 10.0, 20.0, 50.0}) {
        if (round * scale <= kScaleBarMaxMm) length = round;
    }
    const double onPaper = length * scale;
    const QColor ink = Qt::black;
    band.Add(engine::TQRFilledRect{left, top + 1, onPaper, 0.3, ink});
    band.Add(engine::TQRFilledRect{left, top, 0.3, 2.3, ink});
    band.Add(engine::TQRFilledRect{left + onPaper - 0.3, top, 0.3, 2.3, ink});
    Caption(band, left + onPaper + 1.5, top - 0.4, u"%1 mm"_s.arg(length), Font(7));
}

// The drawing as vector items, scaled to fit the box at (left, top).
QTransform AddDrawing(TQRBand& band, const check_window::TWindingDrawing& drawing, double left,
                      double top, double boxSize, TCharWidths& labelMetrics) {
    const QRectF bounds = drawing.boundsMm;
    const double scale = std::min(boxSize / bounds.width(), boxSize / bounds.height());
    const QTransform toBand(scale, 0, 0, scale, left - bounds.left() * scale,
                            top - bounds.top() * scale);
    const auto at = [&toBand](const QRectF& mm) { return toBand.mapRect(mm); };
    for (const check_window::TDrawnRect& r : drawing.rects) {
        const QRectF box = at(r.mm);
        band.Add(engine::TQRFilledRect{box.left(), box.top(), box.width(), box.height(), r.color});
    }
    double lastX = -1e9, lastTop = -1e9;
    for (const check_window::TLayerLine& line : drawing.layerLines) {
        const QPointF from = toBand.map(QPointF(line.xMm, line.topMm));
        if (line.topMm != lastTop) lastX = -1e9;  // along another length: another chamber
        if (from.x() - lastX < kMinLayerPitchMm) continue;
        lastX = from.x();
        lastTop = line.topMm;
        const double bottom = toBand.map(QPointF(0, line.bottomMm)).y();
        band.Add(
            engine::TQRFilledRect{from.x() - 0.05, from.y(), 0.1, bottom - from.y(), line.color});
    }
    const QRectF window = at(drawing.windowMm);
    band.Add(engine::TQRRectOutline{window.left(), window.top(), window.width(), window.height(),
                                    Qt::black, 0.2});
    for (const QRectF& overflowMm : drawing.overflowsMm) {
        const QRectF overflow = at(overflowMm);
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
    AddScaleBar(band, scale, left, top + bounds.height() * scale + 2);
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
        text8Bold_ = std::make_unique<TCharWidths>(Font(8, true));
        text7_ = std::make_unique<TCharWidths>(Font(7));
        text6_ = std::make_unique<TCharWidths>(Font(kVerdictSizes.back().points));
        headingLines_ = HeadingLines(check_window::WindingHeadings(), kColumnWidths, *text7_);
    }
    TCharWidths& text8 = *text8_;
    TCharWidths& text7 = *text7_;
    Report.ClearBands();

    // The first page's bands are title bands: they stay on that page, which is laid out to hold
    // them. The safety page's are detail bands that follow them on a page of their own.
    TQRBand& title = Report.AddBand(engine::TBandType::rbTitle, kTitleHeight);
    Caption(title, 0.5, 2, u"Provera konstrukcije – namotajni list"_s, Font(12));
    title.Add(engine::TQRSysData{140.28, 2.5, Font(10)});
    title.Add(engine::TQRShape{0, 9.5, kBodyWidth, 1});
    Caption(title, 0.5, 12, InputsLine(design));
    Caption(title, 0.5, 12 + kLine, SecondariesLine(design));
    Caption(title, 0.5, 12 + 2 * kLine, CoreLine(design, check));

    // Its lines are set last: in the tables' size where the page would not hold them in their own.
    TQRBand& verdicts = Report.AddBand(engine::TBandType::rbTitle, 0);
    std::vector<std::pair<QString, check::TSeverity>> said =
        check_window::SheetVerdicts(check, design.format);
    if (!check.possible && check.reason) {
        const std::string reason = check::ReasonText(check);
        said.emplace(said.begin(), QString::fromUtf8(reason.data(), qsizetype(reason.size())),
                     check::TSeverity::Bad);
    }
    const QString suggestion =
        check.suggestion ? u"Predlog: "_s + check_window::SuggestionText(*check.suggestion)
                         : QString{};
    // Each verdict broken into lines in the size of `metrics`.
    const auto wrapVerdicts = [&said](TCharWidths& metrics) {
        std::vector<QStringList> lines;
        for (const auto& verdict : said)
            lines.push_back(Wrapped(verdict.first, metrics, kBodyWidth - 6));
        return lines;
    };
    // The band's height with these lines.
    const auto verdictsHeight = [&suggestion](const std::vector<QStringList>& lines, double step) {
        qsizetype count = suggestion.isEmpty() ? 0 : 1;
        for (const QStringList& verdict : lines) count += verdict.size();
        return kLine + 0.8 + double(count) * step + 2;
    };
    const auto addVerdicts = [&](const std::vector<QStringList>& lines, const TVerdictSize& size) {
        Caption(verdicts, 0.5, 0, u"Ocena"_s, Font(9, true));
        double top = kLine + 0.8;
        for (std::size_t k = 0; k < said.size(); ++k) {
            verdicts.Add(engine::TQRFilledRect{0.5, top + size.step / 7, size.mark, size.mark,
                                               check_window::SeverityColor(said[k].second)});
            for (const QString& line : lines[k]) {
                Caption(verdicts, 5, top, line, Font(size.points));
                top += size.step;
            }
        }
        if (!suggestion.isEmpty()) Caption(verdicts, 5, top, suggestion, Font(size.points, true));
        verdicts.Height = verdictsHeight(lines, size.step);
    };

    drawingToPage_ = {};
    // The bands' heights as the pages advance by them; the drawing's band is laid out last, in
    // the height the others leave.
    double laidOut = engine::AdvancedHeight(kTitleHeight);
    TQRBand* drawing = nullptr;
    if (check.possible) {
        drawing = &Report.AddBand(engine::TBandType::rbTitle, 0);

        // In the tables' size: beside the drawing, its lines set the band's least height.
        double line = kDrawingTop;
        Caption(*drawing, kCoreLeft, line, u"Jezgro"_s, Font(9, true));
        line += kLine + 0.8;
        for (const check_window::TLine& item :
             CoreBlock(check, assumptions, FromUtf8(design.inputs.Koef), format)) {
            Caption(*drawing, kCoreLeft, line, item.caption, Font(7));
            for (const QString& part : Wrapped(item.value, text7, kBodyWidth - kValueLeft)) {
                Caption(*drawing, kValueLeft, line, part, Font(7));
                line += kCellLine;
            }
        }
        drawing->Height = line + 2;

        TQRBand& table = Report.AddBand(engine::TBandType::rbTitle, 0);
        Caption(table, 0.5, 0, u"Namotaji"_s, Font(9, true));
        table.Height = AddTable(table, kLine + 0.8, headingLines_,
                                check_window::WindingRows(check, format), kColumnWidths, text7) +
                       2;
        laidOut += engine::AdvancedHeight(table.Height);

        if (!check.loads.empty()) {
            if (loadHeadingLines_.empty())
                loadHeadingLines_ = HeadingLines(check_window::LoadHeadings(), kLoadWidths, text7);
            const TQRBand& loads = AddNotedTable(
                Report, u"Ispravljači"_s, check_window::LoadsNote(check, format), loadHeadingLines_,
                check_window::LoadRows(check, format), kLoadWidths, text7);
            laidOut += engine::AdvancedHeight(loads.Height);
        }

        const TQRBand& bench =
            AddNotedTable(Report, u"Namotavanje"_s,
                          check_window::RewindText(check, assumptions, format) +
                              check_window::OrderText(check, assumptions, format),
                          HeadingLines(check_window::BenchHeadings(check), kBenchWidths, text7),
                          check_window::BenchRows(design, check, assumptions), kBenchWidths, text7);
        laidOut += engine::AdvancedHeight(bench.Height);

        TQRBand& tests = Report.AddBand(engine::TBandType::rbTitle, 0);
        double testTop = 0;
        Caption(tests, 0.5, testTop, u"Ispitivanje"_s, Font(9, true));
        testTop += kLine + 0.8;
        // In the tables' size, as the bench table they refer to; the safety note stands out.
        for (const QString& item : check_window::TestLines(check, format)) {
            for (const QString& part : Wrapped(item, text7, kBodyWidth - 1)) {
                Caption(tests, 0.5, testTop, part, Font(7));
                testTop += kCellLine;
            }
        }
        for (const QString& part :
             Wrapped(check_window::SafetyText(), *text8Bold_, kBodyWidth - 1)) {
            Caption(tests, 0.5, testTop, part, Font(8, true));
            testTop += kLine;
        }
        tests.Height = testTop + 2;
        laidOut += engine::AdvancedHeight(tests.Height);
    }

    TQRBand& assumed = Report.AddBand(engine::TBandType::rbTitle, 0);
    double line = 0;
    Caption(assumed, 0.5, line, u"Pretpostavke"_s, Font(9, true));
    line += kLine + 0.8;
    std::vector<check_window::TLine> items = {
        {check_window::AssumptionCaption("steel"), check_window::SteelText(assumptions)},
        {check_window::AssumptionCaption("wireGrade"),
         check_window::WireGradeText(assumptions.wireGrade)}};
    for (check_window::TLine& item : check_window::FixedAssumptionLines(assumptions, format)) {
        items.push_back(std::move(item));
    }
    items.push_back({u"Traka izolacije"_s, check_window::TapeText(assumptions, format)});
    // Three columns in the tables' size: the bench blocks above take the room.
    constexpr std::size_t kColumns = 3;
    constexpr double kColumnWidth = 65, kGap = 2;
    const std::size_t rows = (items.size() + kColumns - 1) / kColumns;
    // Each column's values after its longest caption.
    std::array<double, kColumns> valueOffset{};
    for (std::size_t i = 0; i < items.size(); ++i) {
        double& offset = valueOffset[i / rows];
        offset = std::max(offset, text7.WidthMm(items[i].caption) + kGap);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double left = 0.5 + double(i / rows) * kColumnWidth;
        const double itemTop = line + double(i % rows) * kCellLine;
        Caption(assumed, left, itemTop, items[i].caption, Font(7));
        Caption(assumed, left + valueOffset[i / rows], itemTop, items[i].value, Font(7));
    }
    assumed.Height = line + double(rows) * kCellLine + 2;
    laidOut += engine::AdvancedHeight(assumed.Height);

    // The largest of the verdicts' sizes that leaves the drawing its least box.
    const std::array<TCharWidths*, kVerdictSizes.size()> verdictWidths{&text8, &text7,
                                                                       text6_.get()};
    std::size_t size = 0;
    std::vector<QStringList> verdictLines = wrapVerdicts(*verdictWidths[size]);
    if (drawing) {
        const double least = engine::AdvancedHeight(
            std::max(drawing->Height, kDrawingTop + kLeastDrawingBoxSize + kScaleBarHeight));
        while (
            size + 1 < kVerdictSizes.size() &&
            kPageBodyHeight - laidOut -
                    engine::AdvancedHeight(verdictsHeight(verdictLines, kVerdictSizes[size].step)) <
                least)
            verdictLines = wrapVerdicts(*verdictWidths[++size]);
    }
    addVerdicts(verdictLines, kVerdictSizes[size]);
    laidOut += engine::AdvancedHeight(verdicts.Height);

    if (drawing) {
        // The band's place on the page: its top is where the bands above it end.
        drawingToPage_ = QTransform::fromTranslate(
            kMarginLeft, kMarginTop + engine::AdvancedHeight(kTitleHeight) +
                             engine::AdvancedHeight(verdicts.Height));
        // A tenth of a millimetre for the rounding of the band's height.
        const double room = kPageBodyHeight - laidOut - kDrawingTop - kScaleBarHeight - 0.1;
        const double box = std::clamp(room, kLeastDrawingBoxSize, kDrawingBoxSize);
        const QTransform toBand =
            AddDrawing(*drawing, check_window::DrawingOf(check, assumptions, format), 0.5,
                       kDrawingTop, box, text7);
        drawingToPage_ = toBand * drawingToPage_;
        drawing->Height = std::max(drawing->Height, kDrawingTop + box + kScaleBarHeight);
        check_window::AddSafetyBands(Report, check, assumptions, format, text8, *text8Bold_);
    }
    if (check.possible)
        check_window::AddCurvesBands(Report, check::CurvesOf(design, check, assumptions),
                                     assumptions, format);
}
