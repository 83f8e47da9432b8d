// The winding sheet: two A4 pages, the first's drawing with the model's proportions, in the
// display list and in the PDF of trafo-calc --check-pdf (read back with poppler-utils); saved and
// restored as it is; a file that cannot be written is reported and leaves nothing. The bench
// figures and the rectifier loads' figures (trafo-calc --load) read back from the PDF against the
// check's own, every word inside the margins at 0 to 4 secondaries with and without a load on
// each, the winding instructions all on the first page, the safety page's figures read back from
// the PDF, the drawing's margins, barrier and partition to scale, the scale bar at the drawing's
// scale, and the thin lines seen at every zoom and device pixel ratio the page painter draws them
// at. The third page: the rating's figures read back from the PDF
// against the rating's own, and the curves' lines read back through their axes' ticks against
// the curves' points.

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>
#include <set>

#include "check/Loads.h"
#include "check/Rating.h"
#include "check/WindowFit.h"
#include "check/Workshop.h"
#include "check/curves/Curves.h"
#include "check_window/CheckTexts.h"
#include "check_window/SafetyTexts.h"
#include "check_window/WindingDrawing.h"
#include "check_window/WindingSheet.h"
#include "check_window/WindingSheetLoads.h"
#include "design/DesignState.h"
#include "engine/PagePainter.h"
#include "engine/ReportProducer.h"
#include "engine/SavedReport.h"
#include "tests/check_window/HandMadeChecks.h"
#include "tests/support/DesignSteps.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/WorkedDesigns.h"
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;
using Q = design::Quantity;

namespace {

struct TAssignment {
    Q input;
    const char* text;
};

const QStringList kFitsArgs{u"Us1=12"_s, u"Is1=2"_s, u"Us2=6"_s,
                            u"Is2=1"_s,  u"A=3.2"_s, u"B=3.2"_s};
const QStringList kDoesNotFitArgs{u"Us1=24"_s, u"Is1=2"_s, u"A=2.8"_s, u"B=2.8"_s};
// 300 VA: seven primary layers, two secondary ones; it fits.
const QStringList k300VAArgs{u"Us1=24"_s, u"Is1=12.5"_s, u"A=4.5"_s, u"B=6"_s};

// A rectifier load on each of the first `count` secondaries, each kind once at least.
check::TLoads LoadsOn(int count) {
    const std::array<check::TLoadSetting, 4> settings{{
        {1, rectifier::TKind::Bridge, 15, 1.2, 4700, 0.8},
        {2, rectifier::TKind::CentreTap, 30, 0.4, 1000, 0.8},
        {3, rectifier::TKind::HalfWave, 5, 1, 10000, 0.7},
        {4, rectifier::TKind::Bridge, 5, 0.15, 2200, 0.8},
    }};
    return {{settings.begin(), settings.begin() + count}, 0.10};
}

// trafo-calc's --load arguments for `loads`.
QStringList LoadArgs(const check::TLoads& loads) {
    QStringList args;
    for (const check::TLoadSetting& s : loads.settings) {
        const std::string_view kind = check::LoadKindCode(s.kind);
        args << u"--load"_s
             << u"S%1=%2:%3:%4:%5:%6"_s.arg(s.secondary)
                    .arg(QString::fromUtf8(kind.data(), qsizetype(kind.size())))
                    .arg(s.dcV)
                    .arg(s.dcA)
                    .arg(s.capacitorUF)
                    .arg(s.diodeDropV);
    }
    return args;
}

struct TSheet {
    explicit TSheet(const QStringList& args, const check::TLoads& loads = {})
        : state(steps::DesignOfArguments(args)),
          texts(check_window::DesignTextsOf(state, state.Results().CoreTooSmall)),
          check(check::CheckDesign(texts, assumptions, loads)),
          sheet({}, [] { return QDateTime(QDate(2026, 12, 22), QTime(9, 0), Qt::UTC); }) {
        sheet.Fill(texts, check, assumptions);
    }
    design::TDesignState state;
    check::TAssumptions assumptions;
    check::TDesignTexts texts;
    check::TCheck check;
    TWindingSheet sheet;
};

// Per winding colour, the filled rectangles of that colour on the page.
std::map<QRgb, std::vector<QRectF>> FilledByColor(const engine::TPage& page) {
    std::map<QRgb, std::vector<QRectF>> filled;
    for (const engine::TPageItem& item : page.items) {
        if (const auto* r = std::get_if<engine::TFilledRectangle>(&item))
            filled[r->color.rgb()].push_back(r->rectMm);
    }
    return filled;
}

QStringList Assignments(const worked::TDesign& design) {
    QStringList args;
    for (const worked::TText& t : design.entries) {
        const std::string_view name = design::kQuantities[std::size_t(t.quantity)].name;
        args << QString::fromUtf8(name.data(), qsizetype(name.size())) + u'=' +
                    QString::fromUtf8(t.text.data(), qsizetype(t.text.size()));
    }
    return args;
}

// The words of the PDF's line that holds `word`, joined by blanks; empty when it is not there.
QString LineWith(const std::vector<pdfprobe::TWord>& words, const QString& word) {
    const auto found = std::find_if(words.begin(), words.end(),
                                    [&word](const pdfprobe::TWord& w) { return w.text == word; });
    if (found == words.end()) return {};
    QStringList line;
    for (const pdfprobe::TWord& w : words) {
        if (std::abs(w.boxMm.center().y() - found->boxMm.center().y()) < 1) line << w.text;
    }
    return line.join(u' ');
}

// The words of the first page, the winding instructions': the safety's page names windings too.
std::vector<pdfprobe::TWord> FirstPage(std::vector<pdfprobe::TWord> words) {
    std::erase_if(words, [](const pdfprobe::TWord& w) { return w.page != 1; });
    return words;
}

int RunCompanion(const QStringList& args, QByteArray* err = nullptr) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"LC_ALL"_s, u"C"_s);
    env.insert(u"SOURCE_DATE_EPOCH"_s, u"1798362000"_s);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TRAFO_CALC), args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return -1;
    if (err) *err = process.readAllStandardError();
    return process.exitCode();
}

// A chart of the rating's page read back from the display list: its plot is a black outline; its
// ticks are short lines on the plot's left and bottom edges, their values the numbers written
// beside them, in the same order; its curves are the lines of the curves' width inside the plot.
// The curves' vertices in the axes' units.
std::vector<QPointF> CurveVertices(const engine::TPage& page, const QRectF& plot) {
    constexpr double kCurveWidth = 0.45, kTickWidth = 0.25;
    std::vector<std::pair<double, double>> xTicks, yTicks;  // place, value
    std::vector<double> xAt, yAt;
    std::vector<std::pair<double, double>> xLabels, yLabels;  // place, value
    std::vector<QPointF> vertices;
    const QRectF inside = plot.adjusted(-0.01, -0.01, 0.01, 0.01);
    for (const engine::TPageItem& item : page.items) {
        if (const auto* line = std::get_if<engine::TLine>(&item)) {
            const QPointF a = line->fromMm, b = line->toMm;
            if (std::abs(line->widthMm - kTickWidth) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9 &&
                std::abs(b.x() - plot.left()) < 1e-6 && a.x() < b.x() &&
                inside.contains(QPointF(plot.center().x(), a.y())))
                yAt.push_back(a.y());
            if (std::abs(line->widthMm - kTickWidth) < 1e-9 && std::abs(a.x() - b.x()) < 1e-9 &&
                std::abs(a.y() - plot.bottom()) < 1e-6 && b.y() > a.y() &&
                inside.contains(QPointF(a.x(), plot.center().y())))
                xAt.push_back(a.x());
            if (std::abs(line->widthMm - kCurveWidth) < 1e-9 && inside.contains(a) &&
                inside.contains(b)) {
                vertices.push_back(a);
                vertices.push_back(b);
            }
        } else if (const auto* run = std::get_if<engine::TTextRun>(&item)) {
            bool number = false;
            const double value = run->text.toDouble(&number);
            if (!number) continue;
            const QPointF o = run->originMm;
            if (o.x() < plot.left() && o.x() > plot.left() - 14 && o.y() > plot.top() - 3 &&
                o.y() < plot.bottom())
                yLabels.push_back({o.y(), value});
            if (o.y() > plot.bottom() && o.y() < plot.bottom() + 3 && o.x() > plot.left() - 5 &&
                o.x() < plot.right())
                xLabels.push_back({o.x(), value});
        }
    }
    std::sort(xAt.begin(), xAt.end());
    std::sort(yAt.begin(), yAt.end());
    std::sort(xLabels.begin(), xLabels.end());
    std::sort(yLabels.begin(), yLabels.end());
    if (xAt.size() < 2 || xAt.size() != xLabels.size() || yAt.size() < 2 ||
        yAt.size() != yLabels.size())
        return {};
    const auto value = [](double at, const std::vector<double>& places,
                          const std::vector<std::pair<double, double>>& labels) {
        const double v0 = labels.front().second, v1 = labels.back().second;
        return v0 + (at - places.front()) / (places.back() - places.front()) * (v1 - v0);
    };
    std::vector<QPointF> read;
    for (const QPointF& v : vertices) {
        const QPointF p(value(v.x(), xAt, xLabels), value(v.y(), yAt, yLabels));
        if (std::none_of(read.begin(), read.end(), [&](const QPointF& q) { return q == p; }))
            read.push_back(p);
    }
    return read;
}

}  // namespace

class TestWindingSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { fonts::RegisterFonts(); }
    void firstPageHasTheDrawingToScale_data();
    void firstPageHasTheDrawingToScale();
    void onlyTheDrawingsLabelsStandOnWhite();
    void labelsOfThinWindingsApart_data();
    void labelsOfThinWindingsApart();
    void notPossibleStillOnePage();
    void savedAndRestoredAsItIs();
    void pdfHasTheDrawingToScale_data();
    void pdfHasTheDrawingToScale();
    void pdfThatCannotBeWritten();
    void benchFiguresInThePdf_data();
    void benchFiguresInThePdf();
    void rewindInThePdf();
    void belowSminTheChecksTurnsInTheHeader();
    void loadFiguresInThePdf_data();
    void loadFiguresInThePdf();
    void dualRailsNegativeRow();
    void everyPageInsideTheMargins_data();
    void everyPageInsideTheMargins();
    void longVerdictListsInTheLeastSize();
    void scaleBarAtTheDrawingsScale();
    void marginsBarrierAndPartitionToScale_data();
    void marginsBarrierAndPartitionToScale();
    void safetyPageInThePdf_data();
    void safetyPageInThePdf();
    void thinLinesAtEveryZoom_data();
    void thinLinesAtEveryZoom();
    void ratingPageAndItsCurves_data();
    void ratingPageAndItsCurves();
};

void TestWindingSheet::firstPageHasTheDrawingToScale_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("fits, two secondaries") << kFitsArgs;
    QTest::newRow("does not fit") << kDoesNotFitArgs;
}

// The windings' rectangles are their builds times one scale, side by side from the bobbin wall;
// the window's outline is the window at that scale; the texts name the sheet and its parts. The
// safety's page follows.
void TestWindingSheet::firstPageHasTheDrawingToScale() {
    QFETCH(QStringList, args);
    TSheet s(args);
    QVERIFY(s.check.possible);
    const std::vector<engine::TPage> pages = s.sheet.Report.ProducePages();
    QCOMPARE(pages.size(), std::size_t(3));  // the safety's page, then the rating's
    QCOMPARE(pages[1].paperMm, QSizeF(210, 297));
    QCOMPARE(pages[0].paperMm, QSizeF(210, 297));
    QCOMPARE(pages[0].orientation, QPageLayout::Portrait);

    const QTransform toPage = s.sheet.DrawingToPage();
    const double scale = toPage.m11();
    QVERIFY(scale > 1);
    const auto filled = FilledByColor(pages[0]);
    const double window = s.check.core.windowWidth;
    double x = s.assumptions.bobbinWall;
    for (const check::TWindingCheck& winding : s.check.windings) {
        // The part inside the window in the winding's colour, the rest in the overflow's.
        const auto found = filled.find(check_window::WindingColor(winding.secondary).rgb());
        const double inside = std::clamp(window - x, 0.0, winding.build);
        QCOMPARE(found != filled.end(), inside > 0);
        if (inside > 0) {
            QCOMPARE(found->second.size(), std::size_t(1));
            const QRectF band = found->second.front();
            QVERIFY(std::abs(band.width() - inside * scale) < 1e-9);
            QVERIFY(std::abs(band.left() - toPage.map(QPointF(x, 0)).x()) < 1e-9);
            // Along its own length, the margins at its ends.
            QVERIFY(std::abs(band.height() - winding.windingLength * scale) < 1e-9);
            QVERIFY(std::abs(
                        band.top() -
                        toPage.map(QPointF(0, s.assumptions.bobbinWall + winding.axialStart)).y()) <
                    1e-9);
        }
        x += winding.build + check::InsulationAfter(winding, s.assumptions);
    }
    bool outlined = false;
    for (const engine::TPageItem& item : pages[0].items) {
        if (const auto* o = std::get_if<engine::TRectangleOutline>(&item);
            o && o->color == Qt::black) {
            outlined = std::abs(o->rectMm.width() - window * scale) < 1e-9 &&
                       std::abs(o->rectMm.height() - s.check.core.windowHeight * scale) < 1e-9;
        }
    }
    QVERIFY(outlined);
    const auto overflow = filled.find(check_window::kOverflowColor.rgb());
    QCOMPARE(overflow != filled.end(), s.check.build > window);

    QStringList texts;
    for (const engine::TPageItem& item : pages[0].items) {
        if (const auto* run = std::get_if<engine::TTextRun>(&item)) texts << run->text;
    }
    const QString all = texts.join(u' ');
    for (const QString& expected :
         {u"Provera konstrukcije"_s, u"Namotaji"_s, u"Jezgro"_s, u"Pretpostavke"_s, u"M400-50A"_s,
          QString::fromStdString(s.check.core.lamination),
          engine::DateTimeText(QDateTime(QDate(2026, 12, 22), QTime(9, 0), Qt::UTC),
                               s.sheet.Report.Locale)}) {
        QVERIFY2(all.contains(expected), qPrintable(expected));
    }
    for (const check::TVerdict& verdict : s.check.verdicts)
        QVERIFY(all.contains(QString::fromStdString(verdict.text).section(u' ', 0, 2)));
}

// The labels of the windings lie on their colours and keep a white box under them; every other
// text is on blank paper and has none.
void TestWindingSheet::onlyTheDrawingsLabelsStandOnWhite() {
    TSheet s(kFitsArgs);
    QStringList labels;
    for (const check_window::TDrawnLabel& label :
         check_window::DrawingOf(s.check, s.assumptions, s.texts.format).labels)
        labels << label.text;
    QVERIFY(!labels.isEmpty());
    QStringList boxed;
    int texts = 0;
    const std::vector<engine::TPage> pages = s.sheet.Report.ProducePages();
    for (const engine::TPageItem& item : pages.front().items) {
        if (const auto* run = std::get_if<engine::TTextRun>(&item)) {
            ++texts;
            if (!run->opaqueBoxMm.isEmpty()) boxed << run->text;
        }
    }
    QCOMPARE(boxed, labels);
    QVERIFY(texts > labels.size());
}

void TestWindingSheet::labelsOfThinWindingsApart_data() {
    QTest::addColumn<check::TBobbin>("bobbin");
    QTest::newRow("concentric") << check::TBobbin::Concentric;
    QTest::newRow("split") << check::TBobbin::Split;
}

// Four thin secondaries beside each other: no winding's label (its white box) covers another's.
void TestWindingSheet::labelsOfThinWindingsApart() {
    QFETCH(check::TBobbin, bobbin);
    TSheet s({u"Us1=12"_s, u"Is1=1"_s, u"Us2=30"_s, u"Is2=0.5"_s, u"Us3=12"_s, u"Is3=0.5"_s,
              u"Us4=9"_s, u"Is4=0.3"_s, u"A=3.2"_s, u"B=3.2"_s});
    s.assumptions.bobbin = bobbin;
    s.check = check::CheckDesign(s.texts, s.assumptions, {});
    s.sheet.Fill(s.texts, s.check, s.assumptions);
    QVERIFY(s.check.possible);
    std::vector<QRectF> boxes;
    const std::vector<engine::TPage> pages = s.sheet.Report.ProducePages();
    for (const engine::TPageItem& item : pages.front().items) {
        if (const auto* run = std::get_if<engine::TTextRun>(&item))
            if (!run->opaqueBoxMm.isEmpty()) boxes.emplace_back(run->originMm, run->opaqueBoxMm);
    }
    QVERIFY(boxes.size() >= 5);  // the five windings and the free room
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            QVERIFY2(!boxes[i].intersects(boxes[j]), qPrintable(u"%1 and %2"_s.arg(i).arg(j)));
}

void TestWindingSheet::notPossibleStillOnePage() {
    TSheet s({u"Us1=12"_s, u"Is1=2"_s});  // no core
    QVERIFY(!s.check.possible);
    const std::vector<engine::TPage> pages = s.sheet.Report.ProducePages();
    QCOMPARE(pages.size(), std::size_t(1));
    QVERIFY(FilledByColor(pages[0]).count(check_window::WindingColor(0).rgb()) == 0);
    QString all;
    for (const engine::TPageItem& item : pages[0].items) {
        if (const auto* run = std::get_if<engine::TTextRun>(&item)) all += run->text + u' ';
    }
    const std::string reason = check::ReasonText(s.check);
    QVERIFY(all.contains(
        QString::fromUtf8(reason.data(), qsizetype(reason.size())).section(u' ', 0, 1)));
}

// The coloured rectangles and outlines go through the saved-report format bit for bit.
void TestWindingSheet::savedAndRestoredAsItIs() {
    TSheet s(kDoesNotFitArgs);
    const std::vector<engine::TPage> pages = s.sheet.Report.ProducePages();
    const QByteArray bytes = engine::WriteSavedReport(pages);
    std::vector<engine::TPage> restored;
    engine::TLoadError error;
    QVERIFY2(engine::ReadSavedReport(bytes, restored, error), qPrintable(error.what));
    QCOMPARE(restored, pages);
    QCOMPARE(engine::WriteSavedReport(restored), bytes);
}

void TestWindingSheet::pdfHasTheDrawingToScale_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("fits, two secondaries") << kFitsArgs;
    QTest::newRow("does not fit") << kDoesNotFitArgs;
}

// The PDF: two A4 pages, their text as text (vector, with fonts), and the drawing's bands, seen
// in the rendered first page along a row through the winding length, as wide as the sheet's
// display list makes them.
void TestWindingSheet::pdfHasTheDrawingToScale() {
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"sheet.pdf"_s);
    QCOMPARE(RunCompanion(QStringList{u"--check-pdf"_s, pdf} + args), 0);
    QCOMPARE(pdfprobe::Info(pdf, u"Pages"_s), u"3"_s);
    QVERIFY(pdfprobe::Info(pdf, u"Page size"_s).contains(u"(A4)"_s));
    QVERIFY(!pdfprobe::Fonts(pdf).isEmpty());
    const QString text = pdfprobe::Text(pdfprobe::Words(pdf));
    QVERIFY(text.contains(u"Provera konstrukcije"_s));
    QVERIFY(text.contains(u"Pretpostavke"_s));

    constexpr int kDpi = 300;
    QVERIFY(QProcess::execute(u"pdftoppm"_s, {u"-r"_s, QString::number(kDpi), u"-png"_s,
                                              u"-singlefile"_s, pdf, dir.filePath(u"page"_s)}) ==
            0);
    const QImage page(dir.filePath(u"page.png"_s));
    QVERIFY(!page.isNull());
    const double pixelsPerMm = kDpi / 25.4;

    TSheet s(args);
    const QTransform toPage = s.sheet.DrawingToPage();
    // Across the windings halfway from their start to the first label's height, on no label.
    const check::TWindingCheck& first = s.check.windings.front();
    const double across =
        first.axialStart + first.windingLength / double(2 * (s.check.windings.size() + 1));
    const int y = int(toPage.map(QPointF(0, across)).y() * pixelsPerMm);
    const double window = s.check.core.windowWidth;
    double x = s.assumptions.bobbinWall;
    for (const check::TWindingCheck& winding : s.check.windings) {
        const double inside = std::clamp(window - x, 0.0, winding.build);
        const double left = toPage.map(QPointF(x, 0)).x() * pixelsPerMm;
        x += winding.build + check::InsulationAfter(winding, s.assumptions);
        if (inside * toPage.m11() * pixelsPerMm < 6) continue;
        // Count the pixels of the winding's colour (a few levels of rounding) across its band.
        const QColor color = check_window::WindingColor(winding.secondary);
        int first = -1, last = -1;
        for (int px = int(left) - 5; px < int(left + inside * toPage.m11() * pixelsPerMm) + 6;
             ++px) {
            const QColor seen = page.pixelColor(px, y);
            if (std::abs(seen.red() - color.red()) + std::abs(seen.green() - color.green()) +
                    std::abs(seen.blue() - color.blue()) >
                12)
                continue;
            if (first < 0) first = px;
            last = px;
        }
        QVERIFY2(first >= 0, winding.label.c_str());
        QVERIFY2(std::abs((last - first + 1) - inside * toPage.m11() * pixelsPerMm) <= 3,
                 winding.label.c_str());
        QVERIFY(std::abs(first - left) <= 3);
    }
}

void TestWindingSheet::pdfThatCannotBeWritten() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"missing/sheet.pdf"_s);
    QByteArray err;
    QCOMPARE(RunCompanion(QStringList{u"--check-pdf"_s, pdf} + kFitsArgs, &err), 1);
    QVERIFY(err.startsWith("trafo-calc: Cannot create file \""));
    QVERIFY(!QFile::exists(pdf));
}

void TestWindingSheet::benchFiguresInThePdf_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("12 V 2 A") << Assignments(worked::OneSecondary());
    QTest::newRow("four secondaries") << Assignments(worked::FourSecondaries());
}

// Read back from trafo-calc's PDF: per winding, on the line of its start lead, its finish lead,
// turns to wind, no-load voltage, resistances at 20 °C and at the winding temperature and copper
// mass, each as the check and its bench figures give them; the laminations, the tape, the fuse, the
// expected no-load voltages and primary current, and the safety note.
void TestWindingSheet::benchFiguresInThePdf() {
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"sheet.pdf"_s);
    QCOMPARE(RunCompanion(QStringList{u"--check-pdf"_s, pdf} + args), 0);
    const std::vector<pdfprobe::TWord> words = FirstPage(pdfprobe::Words(pdf));
    const QString text = pdfprobe::Text(words);

    TSheet s(args);
    QVERIFY(s.check.possible);
    const design::TNumberFormat& format = s.texts.format;
    const auto number = [&format](double value, int decimals) {
        return check_window::Number(value, decimals, format);
    };
    QStringList noLoad;
    for (const check::TWindingCheck& w : s.check.windings) {
        const check::TLeads leads = check::LeadsOf(w);
        const QString line = LineWith(words, QString::fromStdString(leads.start));
        QVERIFY2(!line.isEmpty(), leads.start.c_str());
        const QStringList expected{
            QString::fromStdString(w.label),
            QString::fromStdString(leads.finish),
            QString::number(w.turnsToWind),
            w.noLoadV ? number(*w.noLoadV, 2) : QString::fromStdString(s.texts.inputs.Up),
            number(check::ResistanceAt20Ohm(w, s.assumptions), 3),
            number(w.resistanceOhm, 3),
            number(check::CopperMassG(w), 1),
            u"%1 omotaja trake"_s.arg(check::InsulationWraps(w, s.assumptions))};
        for (const QString& figure : expected)
            QVERIFY2(line.contains(u' ' + figure), qPrintable(line + u" lacks "_s + figure));
        if (w.noLoadV) noLoad << QString::fromStdString(w.label) + u' ' + number(*w.noLoadV, 2);
    }
    QVERIFY(text.contains(u"praznog hoda: "_s + noLoad.join(u" V, "_s) + u" V."_s));
    QVERIFY(s.check.core.noLoadA.has_value());
    QVERIFY(text.contains(u"primara: "_s + number(*s.check.core.noLoadA, 4) + u" A."_s));

    const long laminations = *check::LaminationsPerKind(s.check.core, s.assumptions);
    QVERIFY(text.contains(u"%1 E i %1 I, naizmenično po jedan"_s.arg(laminations)));
    QVERIFY(text.contains(u"6 omotaja trake 0.05 mm, poliester"_s));
    const double fuse = *check::PrimaryFuseA(s.check.windings.front().current);
    QVERIFY(fuse >= 1.5 * s.check.windings.front().current);
    QVERIFY(text.contains(u"Osigurač primara: T %1 mA (spori"_s.arg(std::lround(fuse * 1000))));
    QVERIFY(text.contains(u"Bezbednost: primar i sekundare razdvaja izolacija"_s));
}

// A rewind read back from trafo-calc's PDF says what the check does: the kept primary is not
// wound (no place in the order, no copper, no tape) and shows its measured resistance cold below
// its warm one; the test winding comes first with what it gave, and its turns per volt and the
// kept primary's turns are the header's; an unknown steel is named in Serbian. With a test winding
// and a new primary, the header's primary is the one to wind.
void TestWindingSheet::rewindInThePdf() {
    const QStringList design{u"Up=230"_s,  u"Us1=18"_s, u"Is1=1.5"_s, u"Us2=18"_s,
                             u"Is2=1.5"_s, u"A=2.50"_s, u"B=2.50"_s};
    const QStringList rewind{u"--steel"_s,         u"unknown"_s,        u"--core"_s,
                             u"25:12.5:37.5:25"_s, u"--test-winding"_s, u"20:1.9"_s};
    const QStringList kept{u"--keep-primary"_s,        u"5"_s, u"--primary-resistance"_s, u"100"_s,
                           u"--winding-temperature"_s, u"75"_s};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"sheet.pdf"_s);
    QCOMPARE(RunCompanion(QStringList{u"--check-pdf"_s, pdf} + rewind + kept + design), 0);
    const std::vector<pdfprobe::TWord> words = FirstPage(pdfprobe::Words(pdf));
    const QString text = pdfprobe::Text(words);
    // 100 Ω at 20 °C is 100·(1 + 0.00393·55) at 75 °C.
    QCOMPARE(LineWith(words, u"P1"_s), u"– P P1 P2 ostaje 230 100.000 121.615 – –"_s);
    QVERIFY2(LineWith(words, u"S1A"_s).startsWith(u"1 S1 S1A S1B 250 "_s),
             qPrintable(LineWith(words, u"S1A"_s)));
    QVERIFY(LineWith(words, u"S2A"_s).startsWith(u"2 S2 S2A S2B 261 "_s));
    QVERIFY(text.contains(u"P 2421 ostaje 0.18 / 0.204"_s));
    QVERIFY2(
        text.contains(u"Susv = 6.25, 10.526 Zav/V (probni namotaj); primar 2421 Zav (ostaje)"_s),
        qPrintable(text.left(400)));
    QVERIFY(
        text.contains(u"Prvo probni namotaj: 20 zav. preko namotaja, na primaru mrežni napon; "
                      u"izmereno je 1.90 V, to je 10.526 zav./V, indukcija 0.72 T, primar "
                      u"2421 zav."_s));
    QVERIFY(text.contains(u"Primar ostaje na kalemu sa svojom izolacijom i ne namotava se"_s));
    // The assumptions' "Lim", the sheet's last, and its value on its line.
    const auto steel = std::find_if(words.rbegin(), words.rend(),
                                    [](const pdfprobe::TWord& w) { return w.text == u"Lim"_s; });
    QVERIFY(steel != words.rend());
    QVERIFY(std::any_of(words.begin(), words.end(), [&steel](const pdfprobe::TWord& w) {
        return w.text == u"nepoznat"_s &&
               std::abs(w.boxMm.center().y() - steel->boxMm.center().y()) < 1;
    }));
    QVERIFY(text.contains(u"broj se ne zna: lim je nepoznat"_s));
    QVERIFY(!text.contains(u"unknown"_s));

    QCOMPARE(RunCompanion(QStringList{u"--check-pdf"_s, pdf} + rewind + design), 0);
    const std::vector<pdfprobe::TWord> anew = FirstPage(pdfprobe::Words(pdf));
    const QString primary = LineWith(anew, u"P1"_s);
    QVERIFY2(primary.startsWith(u"1 P P1 P2 "_s), qPrintable(primary));
    const QString turns = primary.split(u' ').at(4);
    QVERIFY(pdfprobe::Text(anew).contains(u"10.526 Zav/V (probni namotaj); primar "_s + turns +
                                          u" Zav Ocena"_s));
    QVERIFY(!pdfprobe::Text(anew).contains(u"ostaje"_s));
}

// Below Smin the calculation clears its turns (the window keeps an earlier core's); the header
// then gives the turns the check winds: those of the same core and Bmax with currents that pass
// the rule of thumb, as the turns per volt do not depend on the currents.
void TestWindingSheet::belowSminTheChecksTurnsInTheHeader() {
    const QStringList core{u"Up=230"_s, u"Bmax=1.3812"_s, u"Us1=12"_s,
                           u"Us2=18"_s, u"A=2.50"_s,      u"B=2.50"_s};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"sheet.pdf"_s);
    const auto header = [&pdf](const QStringList& args) {
        if (RunCompanion(QStringList{u"--check-pdf"_s, pdf} + args) != 0) return QString();
        const QString text = pdfprobe::Text(pdfprobe::Words(pdf));
        const qsizetype from = text.indexOf(u"Susv = "_s);
        return from < 0 ? QString() : text.mid(from, text.indexOf(u" Zav "_s, from) - from);
    };
    const QString passing = header(core + QStringList{u"Is1=1"_s, u"Is2=0.5"_s});
    QVERIFY2(passing.contains(u"Zav/V; primar "_s), qPrintable(passing));
    QVERIFY(!passing.contains(u"primar 0.0"_s));
    QCOMPARE(header(core + QStringList{u"Is1=3"_s, u"Is2=1.5"_s}), passing);
}

void TestWindingSheet::loadFiguresInThePdf_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("loads");
    QTest::newRow("12 V 2 A, bridge") << Assignments(worked::OneSecondary()) << 1;
    QTest::newRow("four secondaries, a load on each")
        << Assignments(worked::FourSecondaries()) << 4;
}

// Read back from trafo-calc's PDF: per load, on its row of the loads table (below its heading),
// its setting, the no-load voltage and turns to wind solved for it, the winding's RMS figures and
// the DC, ripple and diode peak at low, nominal and high mains, each as the check gives it; the
// load's summary verdict left out, its figures being in the row.
void TestWindingSheet::loadFiguresInThePdf() {
    QFETCH(QStringList, args);
    QFETCH(int, loads);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"sheet.pdf"_s);
    QCOMPARE(RunCompanion(QStringList{u"--check-pdf"_s, pdf} + LoadArgs(LoadsOn(loads)) + args), 0);
    const std::vector<pdfprobe::TWord> words = FirstPage(pdfprobe::Words(pdf));
    TSheet s(args, LoadsOn(loads));
    QCOMPARE(int(s.check.loads.size()), loads);
    const design::TNumberFormat& format = s.texts.format;
    const auto number = [&format](double value, int decimals) {
        return check_window::Number(value, decimals, format);
    };
    // The table's heading, below the verdict that names it.
    const pdfprobe::TWord* heading = nullptr;
    for (const pdfprobe::TWord& w : words) {
        if (w.text == u"Ispravljači"_s && (!heading || w.boxMm.top() > heading->boxMm.top()))
            heading = &w;
    }
    QVERIFY(heading);
    // The words below the heading from the top down: a row's "S1" is then the first one.
    std::vector<pdfprobe::TWord> below;
    std::copy_if(
        words.begin(), words.end(), std::back_inserter(below),
        [&heading](const pdfprobe::TWord& w) { return w.boxMm.top() > heading->boxMm.bottom(); });
    std::stable_sort(below.begin(), below.end(),
                     [](const pdfprobe::TWord& a, const pdfprobe::TWord& b) {
                         return a.boxMm.top() < b.boxMm.top();
                     });
    for (const check::TLoadCheck& load : s.check.loads) {
        const check::TLoadSetting& set = load.setting;
        const rectifier::TLoadSolution& r = load.solution;
        const QString line = LineWith(below, u"S%1"_s.arg(set.secondary));
        QVERIFY2(!line.isEmpty(), qPrintable(u"S%1"_s.arg(set.secondary)));
        const std::string_view kind = check::LoadKindWords(set.kind);
        const auto three = [&number](const rectifier::TOperatingPoint& low,
                                     const rectifier::TOperatingPoint& nominal,
                                     const rectifier::TOperatingPoint& high,
                                     double rectifier::TOperatingPoint::*figure) {
            return number(low.*figure, 2) + u'/' + number(nominal.*figure, 2) + u'/' +
                   number(high.*figure, 2);
        };
        const QStringList expected{
            QString::fromUtf8(kind.data(), qsizetype(kind.size())),
            number(set.dcV, 2),
            number(set.dcA, 3),
            number(set.capacitorUF, 0),
            number(set.diodeDropV, 2),
            number(r.noLoadV, 2),
            QString::number(check::SecondaryOf(s.check, set.secondary)->turnsToWind),
            number(r.windingRmsV, 2),
            number(r.windingRmsA, 3),
            number(r.windingVA, 1),
            three(r.low, r.nominal, r.high, &rectifier::TOperatingPoint::dcV),
            number(check::NoLoadHighDcV(s.check, load), 2),
            three(r.low, r.nominal, r.high, &rectifier::TOperatingPoint::rippleV),
            three(r.low, r.nominal, r.high, &rectifier::TOperatingPoint::peakA)};
        for (const QString& figure : expected)
            QVERIFY2((u' ' + line + u' ').contains(u' ' + figure + u' '),
                     qPrintable(line + u" lacks "_s + figure));
    }
    const QString text = pdfprobe::Text(words);
    QVERIFY(text.contains(u"pri mreži nižoj za 10 %"_s));
    // A centre tap's lead and the turn it is brought out after, and how to wind the halves.
    bool tapped = false;
    for (const check::TLoadCheck& load : s.check.loads) {
        const int k = load.setting.secondary;
        const long turns = check::SecondaryOf(s.check, k)->turnsToWind;
        const bool tap = load.setting.kind == rectifier::TKind::CentreTap;
        tapped = tapped || tap;
        QCOMPARE(text.contains(u"S%1M posle "_s.arg(k)), tap);
        if (tap) QVERIFY(text.contains(u"S%1M posle %2. zav."_s.arg(k).arg(turns / 2)));
    }
    // ("bifilarno" is set with the fi ligature.)
    QCOMPARE(text.contains(u"larno ili svaka celom dužinom"_s), tapped);
    for (const check::TVerdict& v : s.check.verdicts) {
        if (v.code.starts_with("rectifier_") && !v.code.starts_with("rectifier_current_"))
            QVERIFY2(!text.contains(QString::fromStdString(v.text).section(u' ', 0, 5)),
                     v.code.c_str());
    }
}

// A dual rail's negative rail has a row of its own under the positive's, each figure under its
// own heading: its current, its DC and its ripple at the three mains, and nothing else.
void TestWindingSheet::dualRailsNegativeRow() {
    check::TLoads loads;
    loads.settings.push_back({1, rectifier::TKind::DualRail, 15, 1, 4700, 0.8, 0.5});
    TSheet s(Assignments(worked::OneSecondary()), loads);
    QCOMPARE(int(s.check.loads.size()), 1);
    const design::TNumberFormat& format = s.texts.format;
    const rectifier::TLoadSolution& r = s.check.loads.front().solution;
    const auto three = [&format](double low, double nominal, double high) {
        return check_window::Number(low, 2, format) + u'/' +
               check_window::Number(nominal, 2, format) + u'/' +
               check_window::Number(high, 2, format);
    };
    const QStringList headings = check_window::LoadHeadings();
    const std::vector<QStringList> rows = check_window::LoadRows(s.check, format);
    QCOMPARE(int(rows.size()), 2);
    QStringList expected(headings.size());
    expected[0] = u"S1"_s;
    expected[1] = u"neg. grana"_s;
    expected[headings.indexOf(u"DC A"_s)] = check_window::Number(0.5, 3, format);
    expected[headings.lastIndexOf(u"DC V"_s)] =
        three(r.low.negativeDcV, r.nominal.negativeDcV, r.high.negativeDcV);
    expected[headings.indexOf(u"Talasnost V"_s)] =
        three(r.low.negativeRippleV, r.nominal.negativeRippleV, r.high.negativeRippleV);
    QCOMPARE(rows[1], expected);
}

void TestWindingSheet::everyPageInsideTheMargins_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("loads");
    QTest::newRow("no secondary") << QStringList{u"A=3.2"_s, u"B=3.2"_s} << 0;
    QTest::newRow("one") << Assignments(worked::OneSecondary()) << 0;
    QTest::newRow("one, rectified") << Assignments(worked::OneSecondary()) << 1;
    QTest::newRow("two, rectified") << kFitsArgs << 2;
    const QStringList three{u"Us1=24"_s, u"Is1=2"_s, u"Us2=12"_s, u"Is2=1"_s,
                            u"Us3=6"_s,  u"Is3=3"_s, u"A=2.8"_s,  u"B=2.8"_s};
    QTest::newRow("three, does not fit") << three << 0;
    QTest::newRow("three, does not fit, rectified") << three << 3;
    QTest::newRow("four") << Assignments(worked::FourSecondaries()) << 0;
    QTest::newRow("four, rectified") << Assignments(worked::FourSecondaries()) << 4;
    // Seven verdicts, two of them on two lines; with the loads' verdicts too.
    const QStringList off{u"Us1=1"_s, u"Is1=3"_s, u"Us2=2"_s,   u"Is2=1"_s,
                          u"Us3=1"_s, u"Is3=4"_s, u"Us4=1.5"_s, u"Is4=2"_s,
                          u"A=3.2"_s, u"B=4"_s,   u"Bmax=1.6"_s};
    QTest::newRow("four, every voltage off") << off << 0;
    QTest::newRow("four, every voltage off, rectified") << off << 4;
}

// Every word of trafo-calc's PDF inside the sheet's margins (10 mm left, 5 mm elsewhere), with a
// rectifier load on the first `loads` secondaries: the winding instructions all on the first page,
// the safety on the second (a design that cannot be checked has none).
void TestWindingSheet::everyPageInsideTheMargins() {
    QFETCH(QStringList, args);
    QFETCH(int, loads);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"sheet.pdf"_s);
    QCOMPARE(RunCompanion(QStringList{u"--check-pdf"_s, pdf} + LoadArgs(LoadsOn(loads)) + args), 0);
    TSheet s(args, LoadsOn(loads));
    QCOMPARE(pdfprobe::Info(pdf, u"Pages"_s), s.check.possible ? u"3"_s : u"1"_s);
    const std::vector<pdfprobe::TWord> words = pdfprobe::Words(pdf);
    QVERIFY(words.size() > 50);
    const QRectF body(QPointF(10, 5), QPointF(205, 292));
    for (const pdfprobe::TWord& word : words)
        QVERIFY2(body.contains(word.boxMm), qPrintable(word.text));
    const QString text = pdfprobe::Text(words);
    QCOMPARE(text.contains(u"Ispitivanje"_s), s.check.possible);
    QCOMPARE(text.contains(u"Namotavanje"_s), s.check.possible);
    QCOMPARE(text.contains(u"Pretpostavke"_s), true);
    QCOMPARE(text.contains(u"Ispravljači"_s), !s.check.loads.empty());
    const QString second = pdfprobe::Text(words, 2);
    QCOMPARE(second.startsWith(u"Provera konstrukcije – bezbednost"_s), s.check.possible);
    for (const QString& firstPageOnly : {u"Namotavanje"_s, u"Pretpostavke"_s, u"Namotaji"_s})
        QVERIFY2(!second.contains(firstPageOnly), qPrintable(firstPageOnly));
}

// A list of verdicts longer than 7 points leave room for (the four rectified secondaries with every
// voltage off, their verdicts twice over): in 6 points, on the first page, the drawing at its least
// box and every bench block below it on the page.
void TestWindingSheet::longVerdictListsInTheLeastSize() {
    TSheet s({u"Us1=1"_s, u"Is1=3"_s, u"Us2=2"_s, u"Is2=1"_s, u"Us3=1"_s, u"Is3=4"_s, u"Us4=1.5"_s,
              u"Is4=2"_s, u"A=3.2"_s, u"B=4"_s, u"Bmax=1.6"_s},
             LoadsOn(4));
    const std::vector<check::TVerdict> once = s.check.verdicts;
    s.check.verdicts.insert(s.check.verdicts.end(), once.begin(), once.end());
    s.sheet.Fill(s.texts, s.check, s.assumptions);
    const std::vector<engine::TPage> pages = s.sheet.Report.ProducePages();
    QCOMPARE(pages.size(), std::size_t(3));  // the safety's page, then the rating's
    QStringList headings;
    int least = 0;
    for (const engine::TPageItem& item : pages.front().items) {
        const auto* run = std::get_if<engine::TTextRun>(&item);
        if (!run) continue;
        QVERIFY2(run->originMm.y() < 292, qPrintable(run->text));
        if (run->font.pointSize == 6) ++least;
        if (run->font.bold) headings << run->text;
    }
    QVERIFY2(least >= int(check_window::SheetVerdicts(s.check, s.texts.format).size()),
             qPrintable(QString::number(least)));
    for (const QString& heading :
         {u"Namotaji"_s, u"Ispravljači"_s, u"Namotavanje"_s, u"Ispitivanje"_s, u"Pretpostavke"_s})
        QVERIFY2(headings.contains(heading), qPrintable(heading));
    QVERIFY(s.sheet.DrawingToPage().m11() > 0);
}

// A black bar of a round length of the drawing's millimetres at the drawing's scale, and that
// length written beside it.
void TestWindingSheet::scaleBarAtTheDrawingsScale() {
    TSheet s(kFitsArgs);
    const engine::TPage page = s.sheet.Report.ProducePages().front();
    const double scale = s.sheet.DrawingToPage().m11();
    int bars = 0;
    for (const engine::TPageItem& item : page.items) {
        const auto* run = std::get_if<engine::TTextRun>(&item);
        if (!run || !run->text.endsWith(u" mm"_s)) continue;
        bool whole = false;
        const double length = run->text.chopped(3).toDouble(&whole);
        if (!whole) continue;
        for (const engine::TPageItem& other : page.items) {
            const auto* r = std::get_if<engine::TFilledRectangle>(&other);
            if (r && r->color == Qt::black && std::abs(r->rectMm.width() - length * scale) < 1e-9 &&
                r->rectMm.right() < run->originMm.x() &&
                std::abs(r->rectMm.center().y() - run->originMm.y()) < 3)
                ++bars;
        }
    }
    QCOMPARE(bars, 1);
}

void TestWindingSheet::marginsBarrierAndPartitionToScale_data() {
    QTest::addColumn<bool>("split");
    QTest::addColumn<double>("primary");
    QTest::addColumn<double>("secondary");
    QTest::newRow("one chamber") << false << 4.0 << 2.0;
    QTest::newRow("one chamber, overflows") << false << 7.0 << 5.0;
    QTest::newRow("two chambers") << true << 4.0 << 6.0;
    QTest::newRow("two chambers, the secondary's overflows") << true << 4.0 << 12.0;
}

// The drawing of a bobbin laid out by hand, and the same drawing on the sheet's first page at the
// drawing's scale. One chamber: each winding along its own length, the margin tape at both its
// ends as thick as it is, the barrier's three layers of 0.05 mm after the primary over the whole
// winding length, its two inner layer boundaries drawn. Two chambers: the secondary beside the
// primary along the tongue, from the bobbin's wall outwards as the primary, the partition between
// them across the window, each chamber's free or overflowing part of its own.
void TestWindingSheet::marginsBarrierAndPartitionToScale() {
    QFETCH(bool, split);
    QFETCH(double, primary);
    QFETCH(double, secondary);
    const check::TAssumptions a = split ? handmade::SplitBobbin() : check::TAssumptions{};
    const check::TCheck c =
        split ? handmade::Split(primary, secondary, 20) : handmade::Concentric(primary, secondary);
    const check_window::TWindingDrawing d = check_window::DrawingOf(c, a, {".", ","});
    using check_window::TPart;
    const auto of = [&d](TPart part, int winding = -1) {
        std::vector<QRectF> found;
        for (const check_window::TDrawnRect& r : d.rects)
            if (r.part == part && (winding < 0 || r.winding == winding)) found.push_back(r.mm);
        return found;
    };
    const auto same = [](const QRectF& r, double x, double y, double width, double height) {
        return std::abs(r.x() - x) < 1e-9 && std::abs(r.y() - y) < 1e-9 &&
               std::abs(r.width() - width) < 1e-9 && std::abs(r.height() - height) < 1e-9;
    };
    const double wall = a.bobbinWall, w = c.core.windowWidth, length = c.core.windingLength;
    const auto windingAt = [&](int k, double x) {
        const check::TWindingCheck& winding = c.windings[std::size_t(k)];
        const std::vector<QRectF> band = of(TPart::Winding, k);
        const std::vector<QRectF> past = of(TPart::Overflow, k);
        const double inside = std::clamp(w - x, 0.0, winding.build);
        QCOMPARE(band.size(), std::size_t(1));
        QVERIFY(same(band[0], x, wall + winding.axialStart, inside, winding.windingLength));
        if (inside < winding.build)
            QVERIFY(std::any_of(past.begin(), past.end(), [&](const QRectF& r) {
                return same(r, w, wall + winding.axialStart, winding.build - inside,
                            winding.windingLength);
            }));
    };
    if (!split) {
        const double margin = c.safety.marginMm, barrier = 3 * 0.05;
        QCOMPARE(margin, 2.5);
        windingAt(0, wall);
        windingAt(1, wall + primary + barrier);
        for (int k = 0; k < 2; ++k) {
            const check::TWindingCheck& winding = c.windings[std::size_t(k)];
            const double x = k == 0 ? wall : wall + primary + barrier;
            const double inside = std::clamp(w - x, 0.0, winding.build);
            const std::vector<QRectF> margins = of(TPart::Margin, k);
            QCOMPARE(margins.size(), std::size_t(2));
            QVERIFY(same(margins[0], x, wall, inside, margin));
            QVERIFY(same(margins[1], x, wall + length - margin, inside, margin));
        }
        const std::vector<QRectF> barriers = of(TPart::Barrier);
        QCOMPARE(barriers.size(), std::size_t(1));
        QVERIFY(same(barriers[0], wall + primary, wall, barrier, length));
        const auto inBarrier = std::count_if(
            d.layerLines.begin(), d.layerLines.end(), [&](const check_window::TLayerLine& l) {
                return l.xMm > wall + primary && l.xMm < wall + primary + barrier &&
                       l.topMm == wall && l.bottomMm == wall + length;
            });
        QCOMPARE(inBarrier, 2);
        QVERIFY(of(TPart::Partition).empty());
        // After the secondary alone, unless it lies past the window's edge.
        QCOMPARE(of(TPart::Insulation).size(),
                 std::size_t(wall + primary + barrier + secondary < w ? 1 : 0));
    } else {
        QVERIFY(of(TPart::Margin).empty() && of(TPart::Barrier).empty());
        windingAt(0, wall);
        windingAt(1, wall);
        const std::vector<QRectF> partitions = of(TPart::Partition);
        QCOMPARE(partitions.size(), std::size_t(1));
        QVERIFY(same(partitions[0], wall, wall + 20, w - wall, 1.0));
        // Each chamber's layer lines along its own winding's length.
        for (const check_window::TLayerLine& l : d.layerLines) {
            const bool first = l.xMm < wall + primary && l.bottomMm <= wall + 20;
            QVERIFY(first ? l.topMm == wall && l.bottomMm == wall + 20
                          : l.topMm == wall + 21 && l.bottomMm == wall + length);
        }
        // The primary's chamber has room to spare; the secondary's what its build leaves.
        const double secondaryEnd = wall + secondary + a.windingInsulation;
        const std::vector<QRectF> free = of(TPart::Free);
        QVERIFY(same(free.front(), wall + primary + a.windingInsulation, wall,
                     w - wall - primary - a.windingInsulation, 20));
        QCOMPARE(free.size(), secondaryEnd < w ? std::size_t(2) : std::size_t(1));
        QCOMPARE(d.overflowsMm.size(), secondaryEnd > w ? std::size_t(1) : std::size_t(0));
        if (secondaryEnd > w)
            QVERIFY(same(d.overflowsMm.front(), w, wall + 21, secondaryEnd - w, length - 21));
    }

    // On the sheet: every part at the drawing's scale where the drawing puts it.
    TSheet s(kFitsArgs);
    s.sheet.Fill(s.texts, c, a);
    const QTransform toPage = s.sheet.DrawingToPage();
    const engine::TPage page = s.sheet.Report.ProducePages().front();
    for (const check_window::TDrawnRect& r : d.rects) {
        const QRectF expected = toPage.mapRect(r.mm);
        QVERIFY2(std::any_of(page.items.begin(), page.items.end(),
                             [&](const engine::TPageItem& item) {
                                 const auto* f = std::get_if<engine::TFilledRectangle>(&item);
                                 return f && f->color == r.color &&
                                        std::abs(f->rectMm.left() - expected.left()) < 1e-9 &&
                                        std::abs(f->rectMm.top() - expected.top()) < 1e-9 &&
                                        std::abs(f->rectMm.width() - expected.width()) < 1e-9 &&
                                        std::abs(f->rectMm.height() - expected.height()) < 1e-9;
                             }),
                 qPrintable(u"part %1 of winding %2"_s.arg(int(r.part)).arg(r.winding)));
    }
}

void TestWindingSheet::safetyPageInThePdf_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("12 V 2 A") << Assignments(worked::OneSecondary()) << QStringList{};
    QTest::newRow("four secondaries, two chambers, class II")
        << Assignments(worked::FourSecondaries())
        << QStringList{u"--bobbin"_s, u"split"_s, u"--protection-class"_s, u"II"_s};
    QTest::newRow("two layers, 6 mm creepage, class F at 25 °C")
        << Assignments(worked::OneSecondary())
        << QStringList{u"--barrier-layers"_s,   u"2"_s, u"--creepage"_s, u"6"_s,
                       u"--insulation-class"_s, u"F"_s, u"--ambient"_s,  u"25"_s};
}

// Read back from trafo-calc's PDF, the second page: its heading, then each of its texts as the
// check's figures give them, in their order: the insulation from the bobbin out and its verdict,
// SELV per secondary, the class and the heating test, the electric-strength tests, the short
// circuit, and the line that the check is no certification. Nothing of it on the first page.
void TestWindingSheet::safetyPageInThePdf() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, options);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"sheet.pdf"_s);
    QCOMPARE(RunCompanion(QStringList{u"--check-pdf"_s, pdf} + options + args), 0);
    const std::vector<pdfprobe::TWord> words = pdfprobe::Words(pdf);
    const QString second = pdfprobe::Text(words, 2);
    QVERIFY2(
        second.startsWith(u"Provera konstrukcije – bezbednost Izolacija od kalema ka spolja"_s),
        qPrintable(second.left(200)));

    check::TAssumptions assumptions;
    for (qsizetype k = 0; k + 1 < options.size(); k += 2) {
        if (const check::TAssumptionRow* row = check::AssumptionOfOption(options[k].toStdString()))
            QVERIFY(!check::SetAssumption(*row, assumptions, options[k + 1].toStdString(), {}));
    }
    const design::TDesignState state = steps::DesignOfArguments(args);
    const check::TDesignTexts texts =
        check_window::DesignTextsOf(state, state.Results().CoreTooSmall);
    const check::TCheck check = check::CheckDesign(texts, assumptions);
    QVERIFY(check.possible);
    const design::TNumberFormat& f = texts.format;
    const QStringList expected =
        check_window::InsulationBuildUp(check, assumptions, f)
        << check_window::IsolationText(check, f) << check_window::SelvLines(check, f)
        << check_window::HeatingTestText(check, f) << check_window::StrengthTestLines(check, f)
        << check_window::ShortCircuitLines(check, f) << check_window::NotCertifiedText();
    const QString first = pdfprobe::Text(words, 1);
    qsizetype from = 0;
    for (const QString& item : expected) {
        // The first words: pdftotext sets "fi" and "fl" as ligatures.
        const QString start = item.simplified().section(u' ', 0, 5);
        const qsizetype at = second.indexOf(start, from);
        QVERIFY2(at >= 0, qPrintable(start + u" after "_s + second.mid(from, 80)));
        from = at + start.size();
        // (The isolation's verdict, where there is one, stands among the first page's too.)
        if (item != check_window::IsolationText(check, f))
            QVERIFY2(!first.contains(start), qPrintable(start));
    }
    const bool split = check.safety.bobbin == "split";
    QCOMPARE(split, options.contains(u"split"_s));
    QCOMPARE(second.contains(u"pregrada"_s), split);
    QCOMPARE(second.contains(u"Barijera"_s), !split);
}

void TestWindingSheet::thinLinesAtEveryZoom_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("ratio");
    for (const int zoom : {10, 25, 50, 75, 100, 130, 170, 200, 250, 300, 400}) {
        for (const double ratio : {1.0, 1.5, 2.0})
            QTest::addRow("zoom %d, ratio %.1f", zoom, ratio) << zoom << ratio;
    }
}

// The sheet's page painted as the preview paints it (logical 96 dpi times the zoom, on a device of
// the ratio): each layer line, thinner than a device pixel at most zooms, has pixels of its colour
// in the device column its middle lies in, unless a later line lies in the same column; the
// window's outline is seen along each of its edges.
void TestWindingSheet::thinLinesAtEveryZoom() {
    QFETCH(int, zoom);
    QFETCH(double, ratio);
    static const TSheet s(k300VAArgs);
    static const engine::TPage page = s.sheet.Report.ProducePages().front();
    const double pixelsPerMm = 96 / 25.4 * zoom / 100;
    const QSizeF pageSize = page.paperMm * pixelsPerMm;
    QImage image((pageSize * ratio).toSize() + QSize(1, 1), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        engine::PaintPage(page, painter, QRectF(QPointF(), pageSize));
    }
    const double toDevice = pixelsPerMm * ratio;

    // A thin rectangle: the device column (or row, for one lying across) its middle lies in,
    // the pixels along it it spans in part or whole, and its colour.
    struct TThin {
        bool across;
        int at, from, to;
        QRgb color;
    };
    // The drawing's areas (a winding, the insulation after it) lie side by side; a thin one may
    // lose its pixels to the next. The lines are drawn over them.
    std::set<QRgb> areas;
    for (const check_window::TDrawnRect& r :
         check_window::DrawingOf(s.check, s.assumptions, s.texts.format).rects)
        areas.insert(r.color.rgb());
    std::vector<TThin> lines;
    for (const engine::TPageItem& item : page.items) {
        const auto* r = std::get_if<engine::TFilledRectangle>(&item);
        if (!r || std::min(r->rectMm.width(), r->rectMm.height()) > 0.3 ||
            areas.count(r->color.rgb()))
            continue;
        const QRectF d(r->rectMm.topLeft() * toDevice, r->rectMm.size() * toDevice);
        const bool across = d.width() > d.height();
        lines.push_back({across, int(std::floor(across ? d.center().y() : d.center().x())),
                         int(std::floor(across ? d.left() : d.top())),
                         int(std::ceil(across ? d.right() : d.bottom())), r->color.rgb()});
    }
    // The layer lines (six primary, one of the barrier's two, the other closer to it than half a
    // millimetre on paper, and one secondary) and the scale bar with its two ends.
    QCOMPARE(lines.size(), std::size_t(6 + 1 + 1 + 3));
    int seen = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TThin& line = lines[i];
        if (std::any_of(lines.begin() + qsizetype(i) + 1, lines.end(), [&line](const TThin& later) {
                return later.across == line.across && later.at == line.at &&
                       later.color != line.color;
            }))
            continue;
        bool found = false;
        for (int k = line.from; k < std::max(line.to, line.from + 1) && !found; ++k) {
            found =
                image.pixel(line.across ? QPoint(k, line.at) : QPoint(line.at, k)) == line.color;
        }
        QVERIFY2(found, qPrintable(u"line %1 at %2"_s.arg(i).arg(line.at)));
        ++seen;
    }
    // At the lowest zooms the lines of one winding share columns; each winding keeps its last.
    QVERIFY(seen >= 2);

    const QRectF window = s.sheet.DrawingToPage().mapRect(
        QRectF(0, 0, s.check.core.windowWidth, s.check.core.windowHeight));
    const QRect device(QPoint(int(window.left() * toDevice), int(window.top() * toDevice)),
                       QPoint(int(window.right() * toDevice), int(window.bottom() * toDevice)));
    const auto blackNear = [&image](QPoint from, QPoint step, int count, QPoint across) {
        for (int k = 0; k < count; ++k) {
            const QPoint at = from + k * step;
            for (int d = -1; d <= 1; ++d) {
                if (image.pixel(at + d * across) == qRgb(0, 0, 0)) return true;
            }
        }
        return false;
    };
    const int across = device.width() / 2, down = device.height() / 2;
    QVERIFY(blackNear(device.topLeft() + QPoint(across / 2, 0), {1, 0}, across, {0, 1}));
    QVERIFY(blackNear(device.bottomLeft() + QPoint(across / 2, 0), {1, 0}, across, {0, 1}));
    QVERIFY(blackNear(device.topLeft() + QPoint(0, down / 2), {0, 1}, down, {1, 0}));
    QVERIFY(blackNear(device.topRight() + QPoint(0, down / 2), {0, 1}, down, {1, 0}));
}

void TestWindingSheet::ratingPageAndItsCurves_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("loads");
    QTest::newRow("two secondaries") << kFitsArgs << 0;
    QTest::newRow("two, the first rectified") << kFitsArgs << 1;
}

// The rating's page, the third, read back: from the PDF its heading, the three charts' titles and
// the free rating's figures as RateCore gives them, every word inside the margins; from the display
// list each chart's curve vertices read through its ticks are the curves' points: the voltages in %
// of each one's at the rated load, the windings' temperature, the rating at each ambient.
void TestWindingSheet::ratingPageAndItsCurves() {
    QFETCH(QStringList, args);
    QFETCH(int, loads);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"sheet.pdf"_s);
    QCOMPARE(RunCompanion(QStringList{u"--check-pdf"_s, pdf} + LoadArgs(LoadsOn(loads)) + args), 0);
    TSheet s(args, LoadsOn(loads));
    const std::optional<check::TRating> rating = check::RateCore(s.texts, s.assumptions);
    QVERIFY(rating);
    const std::vector<pdfprobe::TWord> words = pdfprobe::Words(pdf);
    const QString page = pdfprobe::Text(words, 3);
    const design::TNumberFormat& f = s.texts.format;
    for (const QString& expected :
         {u"Šta ovo jezgro može"_s, u"Napon pri opterećenju"_s, u"Temperatura namotaja"_s,
          u"Snaga prema okolini"_s,
          u"Snaga: %1 VA pri okolini 40 °C"_s.arg(check_window::Number(rating->outputVA, 1, f)),
          u"Ograničava: "_s + check_window::RatingLimitText(*rating, f),
          u"Indukcija: %1 T"_s.arg(check_window::Number(rating->check.core.fluxT, 2, f)),
          u"Zagrevanje: %1 K"_s.arg(check_window::Number(rating->check.temperatureRiseK, 0, f))})
        QVERIFY2(page.contains(expected), qPrintable(expected + u" in: "_s + page));
    const QRectF body(QPointF(10, 5), QPointF(205, 292));
    for (const pdfprobe::TWord& word : words)
        if (word.page == 3) QVERIFY2(body.contains(word.boxMm), qPrintable(word.text));

    const std::vector<engine::TPage> pages = s.sheet.Report.ProducePages();
    QCOMPARE(pages.size(), std::size_t(3));
    std::vector<QRectF> plots;
    for (const engine::TPageItem& item : pages[2].items)
        if (const auto* o = std::get_if<engine::TRectangleOutline>(&item);
            o && o->color == Qt::black)
            plots.push_back(o->rectMm);
    QCOMPARE(plots.size(), std::size_t(3));  // voltages, temperature (beside it), derating (below)
    const check::TCurves curves = check::CurvesOf(s.texts, s.check, s.assumptions);
    QVERIFY(curves.load && curves.load->rated);
    std::vector<QPointF> voltages, temperatures, derating;
    for (const check::TLoadPoint& p : curves.load->points) {
        temperatures.push_back({p.loadFraction * 100, p.windingC});
        for (std::size_t k = 0; k < p.secondariesV.size(); ++k)
            voltages.push_back({p.loadFraction * 100,
                                p.secondariesV[k] / curves.load->rated->secondariesV[k] * 100});
    }
    for (const check::TDeratingPoint& p : curves.derating.points)
        derating.push_back({p.ambientC, *p.outputVA});
    const std::pair<QRectF, const std::vector<QPointF>&> charts[] = {
        {plots[0], voltages}, {plots[1], temperatures}, {plots[2], derating}};
    const auto near = [](const QPointF& p, const QPointF& q) {
        return std::abs(q.x() - p.x()) < 1e-6 && std::abs(q.y() - p.y()) < 1e-6 * std::abs(p.y());
    };
    for (const auto& [plot, expected] : charts) {
        const std::vector<QPointF> read = CurveVertices(pages[2], plot);
        QVERIFY(!read.empty());
        // Each way: every point drawn, and nothing drawn that is not a point.
        for (const auto& [from, in] : {std::pair(&expected, &read), std::pair(&read, &expected)})
            for (const QPointF& p : *from)
                QVERIFY2(std::any_of(in->begin(), in->end(),
                                     [&](const QPointF& q) { return near(p, q); }),
                         qPrintable(u"%1, %2"_s.arg(p.x()).arg(p.y())));
    }
}

QTEST_MAIN(TestWindingSheet)
#include "tst_winding_sheet.moc"
