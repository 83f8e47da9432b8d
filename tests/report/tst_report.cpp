// The calculation report: where everything stands on the page (from the display list and from
// the PDF), the band switches, the fill from the displayed texts with its computed values and
// faults, the date at midnight, and the print requests that open preview windows.

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <map>
#include <mutex>

#include "design/DesignState.h"
#include "engine/ReportProducer.h"
#include "engine/TQRPreview.h"
#include "engine/TQRPrinter.h"
#include "engine/TextMetrics.h"
#include "main_window/EncartaButton1Click.h"
#include "preview/frmPrv_unit.h"
#include "report/FillReport.h"
#include "report/Izv_unit.h"
#include "tests/engine/PdfProbe.h"
#include "tests/widgets/RecordingFeedback.h"
#include "widgets/Fonts.h"
#include "widgets/Maker.h"

using design::Quantity;
using engine::TPage;
using engine::TTextRun;

namespace {

const QDateTime kAfternoon(QDate(2026, 12, 21), QTime(13, 5, 7));

// Texts as a main window would show them; every quantity "0" unless set.
class TTexts final : public design::TDesignRecords {
public:
    TTexts& Set(Quantity q, std::string text) {
        texts_[q] = std::move(text);
        return *this;
    }
    const design::TNumberFormat& Format() const override { return format_; }
    std::string Text(Quantity q) const override {
        const auto it = texts_.find(q);
        return it == texts_.end() ? std::string("0") : it->second;
    }
    void ReplaceText(Quantity q, const std::string& text) override { texts_[q] = text; }
    void SetCoreTooSmall(bool) override {}

private:
    design::TNumberFormat format_;
    std::map<Quantity, std::string> texts_;
};

// A design as entered in the window: 220 V primary, two secondaries, core 3.2 x 3.5.
design::TDesignState EnteredDesign() {
    design::TDesignState state;
    for (auto [q, text] : {std::pair{Quantity::Us1, "12"},
                           {Quantity::Is1, "2.5"},
                           {Quantity::Us3, "24"},
                           {Quantity::Is3, "0.4"},
                           {Quantity::A, "3.2"},
                           {Quantity::B, "3.5"}}) {
        state.Enter(q, text);
    }
    return state;
}

std::vector<const TTextRun*> RunsWithText(const TPage& page, const QString& text) {
    std::vector<const TTextRun*> runs;
    for (const engine::TPageItem& item : page.items) {
        if (const auto* run = std::get_if<TTextRun>(&item); run && run->text == text) {
            runs.push_back(run);
        }
    }
    return runs;
}

bool Near(double a, double b, double tolerance = 0.005) {
    return qAbs(a - b) < tolerance;
}

QString FooterText() {
    const auto text = [](std::string_view s) {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    };
    return text(maker::kName) + u"   "_qs + text(maker::kWebAddress) + u"    e-mail: "_qs +
           text(maker::kEmailAddress);
}

// Holds the report's producer in its clock until opened.
class TGate {
public:
    QDateTime Wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return open_; });
        return kAfternoon;
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

struct TValueCase {
    const char* name;
    engine::TAQRLabel* TIzvFrm::*value;
    double boxRight;  // page millimetres
    double top;
};

}  // namespace

class TstReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void captionsStandAtTheirPlaces_data();
    void captionsStandAtTheirPlaces();
    void valuesStandRightJustifiedInTheirCells();
    void cellsAndLines();
    void bandSwitches_data();
    void bandSwitches();
    void fillCopiesTheDisplayedTexts();
    void computedValues_data();
    void computedValues();
    void faultStopsTheFill_data();
    void faultStopsTheFill();
    void midnightGivesTheDateAlone();
    void pdfIsTheSamePage();
    void requestsOpenTheirOwnWindows();
    void faultOpensNoWindow();
    void requestWhileProducingIsIgnored();
    void closedWindowLetsItsDocumentGo();

private:
    // The program's preview windows, as app/main.cpp hands them to the report form.
    engine::TPreviewWindowMaker PreviewWindows() {
        return [this] { return std::make_unique<TfrmPrv>(feedback_); };
    }

    TRecordingFeedback feedback_;
};

void TstReport::initTestCase() {
    fonts::RegisterFonts();
}

void TstReport::captionsStandAtTheirPlaces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    // Page millimetres: band top (5.0, 76.4, 109.5, ..., 287.2) plus the item's place; the left
    // margin is 10.
    QTest::newRow("title") << u"Proračun transformatora"_qs << 20.58 << 9.23;
    QTest::newRow("parameters heading") << u"Parametri proračuna"_qs << 20.58 << 25.37;
    QTest::newRow("Bmax caption") << u"Max magn.indukcija Bmax"_qs << 20.58 << 32.52;
    QTest::newRow("area unit") << u"mm^2"_qs << 90.43 << 56.59;
    QTest::newRow("efficiency, right column") << u"Koef.korisnog dejstva"_qs << 109.48 << 32.52;
    QTest::newRow("frequency unit") << u"Hz"_qs << 187.80 << 38.87;
    QTest::newRow("Primar") << u"Primar"_qs << 20.58 << 79.84;
    QTest::newRow("Sekundar 1") << u"Sekundar 1"_qs << 20.58 << 112.94;
    QTest::newRow("primary length caption")
        << u"Približno potrebna dužina žice"_qs << 109.48 << 99.42;
    QTest::newRow("footer") << FooterText() << 20.58 << 287.73;
}

void TstReport::captionsStandAtTheirPlaces() {
    QFETCH(QString, text);
    QFETCH(double, left);
    QFETCH(double, top);
    TIzvFrm form(PreviewWindows(), [] { return kAfternoon; });
    FillReport(form, EnteredDesign());
    const std::vector<TPage> pages = form.QR1.ProducePages();
    QCOMPARE(pages.size(), 1u);
    const std::vector<const TTextRun*> runs = RunsWithText(pages[0], text);
    QVERIFY(!runs.empty());
    QVERIFY2(Near(runs[0]->originMm.x(), left), qPrintable(QString::number(runs[0]->originMm.x())));
    QVERIFY2(Near(runs[0]->originMm.y(), top), qPrintable(QString::number(runs[0]->originMm.y())));
    QVERIFY(!runs[0]->opaqueBoxMm.isEmpty());  // captions stand on a white box
}

void TstReport::valuesStandRightJustifiedInTheirCells() {
    // The text box: 1.06 right of and 0.53 below the cell's corner, 15.08 wide.
    const TValueCase cases[] = {
        {"LBmax", &TIzvFrm::LBmax, 10 + 62.44 + 15.08, 5 + 28.05},
        {"LSfe", &TIzvFrm::LSfe, 10 + 62.44 + 15.08, 5 + 52.12},
        {"LFreq", &TIzvFrm::LFreq, 10 + 159.81 + 15.08, 5 + 34.40},
        {"LIp", &TIzvFrm::LIp, 10 + 62.44 + 15.08, 76.4 + 23.55},
        {"LNp", &TIzvFrm::LNp, 10 + 159.81 + 15.08, 76.4 + 11.11},
        {"LPs1", &TIzvFrm::LPs1, 10 + 62.44 + 15.08, 109.5 + 11.11},
        {"LLs1", &TIzvFrm::LLs1, 10 + 159.81 + 15.08, 109.5 + 23.55},
        {"LUs3", &TIzvFrm::LUs3, 10 + 62.44 + 15.08, 142.6 + 17.20},
        {"LDs3", &TIzvFrm::LDs3, 10 + 159.81 + 15.08, 142.6 + 17.20},
    };
    TIzvFrm form(PreviewWindows(), [] { return kAfternoon; });
    FillReport(form, EnteredDesign());
    const TPage page = form.QR1.ProducePages().at(0);
    const engine::TTextMetrics metrics(form.LBmax->Font);
    for (const TValueCase& c : cases) {
        const QString text = (form.*c.value)->Caption;
        bool found = false;
        for (const TTextRun* run : RunsWithText(page, text)) {
            if (!Near(run->originMm.y(), c.top)) continue;
            found = true;
            QVERIFY2(Near(run->originMm.x() + metrics.WidthMm(text), c.boxRight), c.name);
            QVERIFY2(run->opaqueBoxMm.isEmpty(), c.name);  // values are transparent
        }
        QVERIFY2(found, c.name);
    }
}

void TstReport::cellsAndLines() {
    TIzvFrm form(PreviewWindows(), [] { return kAfternoon; });
    FillReport(form, EnteredDesign());
    const TPage page = form.QR1.ProducePages().at(0);
    std::vector<QRectF> cells;
    std::vector<engine::TLine> lines;
    for (const engine::TPageItem& item : page.items) {
        if (const auto* r = std::get_if<engine::TRectangle>(&item)) cells.push_back(r->rectMm);
        if (const auto* l = std::get_if<engine::TLine>(&item)) lines.push_back(*l);
    }
    // Six cells in the title, six in each of the three printed winding bands.
    QCOMPARE(cells.size(), 24u);
    QCOMPARE(cells.front(), QRectF(10 + 61.38, 5 + 27.52, 17.20, 4.50));
    QVERIFY(std::find(cells.begin(), cells.end(),
                      QRectF(10 + 158.75, 142.6 + 23.02, 17.20, 4.50)) != cells.end());
    // The header line (middle of its box) and the footer's top line over the band's width.
    QCOMPARE(lines.size(), 2u);
    QVERIFY(Near(lines[0].fromMm.x(), 16.35) && Near(lines[0].toMm.x(), 200.76));
    QVERIFY(Near(lines[0].fromMm.y(), 18.89) && Near(lines[0].toMm.y(), 18.89));
    QVERIFY(Near(lines[1].fromMm.x(), 10) && Near(lines[1].toMm.x(), 205));
    QVERIFY(Near(lines[1].fromMm.y(), 287.2) && Near(lines[1].toMm.y(), 287.2));
    for (const engine::TLine& line : lines) QCOMPARE(line.widthMm, 25.4 / 96);
}

void TstReport::bandSwitches_data() {
    QTest::addColumn<QString>("us2");
    QTest::addColumn<QString>("us3");
    QTest::addColumn<QString>("us4");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QList<double>>("bandTops");

    QTest::newRow("only Us3: Sekundar 3 right below Sekundar 1")
        << u"0"_qs << u"24"_qs << u"0"_qs
        << QStringList{u"Primar"_qs, u"Sekundar 1"_qs, u"Sekundar 3"_qs}
        << QList<double>{76.4, 109.5, 142.6};
    QTest::newRow("all secondaries 0: Sekundar 1 alone")
        << u"0"_qs << u"0"_qs << u"0"_qs << QStringList{u"Primar"_qs, u"Sekundar 1"_qs}
        << QList<double>{76.4, 109.5};
    QTest::newRow("negative Us3 enables its block")
        << u"0"_qs << u"-5"_qs << u"0"_qs
        << QStringList{u"Primar"_qs, u"Sekundar 1"_qs, u"Sekundar 3"_qs}
        << QList<double>{76.4, 109.5, 142.6};
    QTest::newRow("all four: the lowest band ends at 241.9")
        << u"6"_qs << u"9"_qs << u"15"_qs
        << QStringList{u"Primar"_qs, u"Sekundar 1"_qs, u"Sekundar 2"_qs, u"Sekundar 3"_qs,
                       u"Sekundar 4"_qs}
        << QList<double>{76.4, 109.5, 142.6, 175.7, 208.8};
}

void TstReport::bandSwitches() {
    QFETCH(QString, us2);
    QFETCH(QString, us3);
    QFETCH(QString, us4);
    QFETCH(QStringList, headings);
    QFETCH(QList<double>, bandTops);

    TIzvFrm form(PreviewWindows(), [] { return kAfternoon; });
    TTexts texts;
    texts.Set(Quantity::Us2, us2.toStdString())
        .Set(Quantity::Us3, us3.toStdString())
        .Set(Quantity::Us4, us4.toStdString())
        .Set(Quantity::Up, "220");
    FillReport(form, texts);
    const std::vector<TPage> pages = form.QR1.ProducePages();
    QCOMPARE(pages.size(), 1u);

    QStringList printed;
    for (const engine::TPageItem& item : pages[0].items) {
        const auto* run = std::get_if<TTextRun>(&item);
        if (run && (run->text == u"Primar"_qs || run->text.startsWith(u"Sekundar "_qs))) {
            printed << run->text;
            const double top = bandTops.value(printed.size() - 1);
            QVERIFY2(Near(run->originMm.y(), top + 3.44), qPrintable(run->text));
        }
    }
    QCOMPARE(printed, headings);
    QVERIFY(Near(RunsWithText(pages[0], FooterText()).at(0)->originMm.y(), 287.2 + 0.53));
}

void TstReport::fillCopiesTheDisplayedTexts() {
    const design::TDesignState state = EnteredDesign();
    TIzvFrm form(PreviewWindows(), [] { return kAfternoon; });
    FillReport(form, state);
    const std::pair<Quantity, engine::TAQRLabel*> copied[] = {
        {Quantity::Bmax, form.LBmax}, {Quantity::Gp, form.LGp},     {Quantity::Gs, form.LGs},
        {Quantity::Koef, form.LKoef}, {Quantity::Freq, form.LFreq}, {Quantity::Susv, form.LSfe},
        {Quantity::Pp, form.LPp},     {Quantity::Up, form.LUp},     {Quantity::BrNP, form.LNp},
        {Quantity::dp, form.LDp},     {Quantity::Lp, form.LLp},     {Quantity::Us1, form.LUs1},
        {Quantity::Is1, form.LIs1},   {Quantity::BrNS1, form.LNs1}, {Quantity::ds1, form.LDs1},
        {Quantity::Ls1, form.LLs1},   {Quantity::Us2, form.LUs2},   {Quantity::Is2, form.LIs2},
        {Quantity::BrNS2, form.LNs2}, {Quantity::ds2, form.LDs2},   {Quantity::Ls2, form.LLs2},
        {Quantity::Us3, form.LUs3},   {Quantity::Is3, form.LIs3},   {Quantity::BrNS3, form.LNs3},
        {Quantity::ds3, form.LDs3},   {Quantity::Ls3, form.LLs3},   {Quantity::Us4, form.LUs4},
        {Quantity::Is4, form.LIs4},   {Quantity::BrNS4, form.LNs4}, {Quantity::ds4, form.LDs4},
        {Quantity::Ls4, form.LLs4},
    };
    for (const auto& [quantity, value] : copied) {
        QCOMPARE(value->Caption, QString::fromStdString(state.Text(quantity)));
    }
    // The primary wire diameter is shown with two decimals, the secondary ones with one.
    QCOMPARE(form.LDp->Caption.section(u'.', 1).size(), 2);
    QCOMPARE(form.LDs1->Caption.section(u'.', 1).size(), 1);
    QVERIFY(!form.ChildBand2->Enabled);
    QVERIFY(form.ChildBand3->Enabled);
    QVERIFY(!form.ChildBand4->Enabled);
}

void TstReport::computedValues_data() {
    QTest::addColumn<QString>("pp");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("us");
    QTest::addColumn<QString>("is");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("power");

    QTest::newRow("37.50 W at 220 V, 12 V x 2.5 A")
        << u"37.50"_qs << u"220"_qs << u"12"_qs << u"2.5"_qs << u"0.17"_qs << u"30.00"_qs;
    QTest::newRow("1234.567 W keeps one decimal")
        << u"1"_qs << u"1"_qs << u"1234.567"_qs << u"1"_qs << u"1.00"_qs << u"1234.60"_qs;
    QTest::newRow("123456.7 W in scientific form")
        << u"1"_qs << u"1"_qs << u"123456.7"_qs << u"1"_qs << u"1.00"_qs << u"1.2346E05"_qs;
    QTest::newRow("99999.5 W rounds to 1E05")
        << u"1"_qs << u"1"_qs << u"99999.5"_qs << u"1"_qs << u"1.00"_qs << u"1E05"_qs;
    QTest::newRow("0.004 W reads 0.00")
        << u"1"_qs << u"1"_qs << u"0.004"_qs << u"1"_qs << u"1.00"_qs << u"0.00"_qs;
    QTest::newRow("0.005 W reads 0.01")
        << u"1"_qs << u"1"_qs << u"0.005"_qs << u"1"_qs << u"1.00"_qs << u"0.01"_qs;
    QTest::newRow("negative current")
        << u"-37.5"_qs << u"220"_qs << u"-12"_qs << u"2.5"_qs << u"-0.17"_qs << u"-30.00"_qs;
}

void TstReport::computedValues() {
    QFETCH(QString, pp);
    QFETCH(QString, up);
    QFETCH(QString, us);
    QFETCH(QString, is);
    QFETCH(QString, current);
    QFETCH(QString, power);

    TIzvFrm form(PreviewWindows(), [] { return kAfternoon; });
    TTexts texts;
    texts.Set(Quantity::Pp, pp.toStdString()).Set(Quantity::Up, up.toStdString());
    // Each secondary gets the same operands: every power is formatted the same way, LPS4 too.
    const std::pair<Quantity, Quantity> secondaries[] = {{Quantity::Us1, Quantity::Is1},
                                                         {Quantity::Us2, Quantity::Is2},
                                                         {Quantity::Us3, Quantity::Is3},
                                                         {Quantity::Us4, Quantity::Is4}};
    for (const auto& [u, i] : secondaries) {
        texts.Set(u, us.toStdString()).Set(i, is.toStdString());
    }
    FillReport(form, texts);
    QCOMPARE(form.LIp->Caption, current);
    for (engine::TAQRLabel* value : {form.LPs1, form.LPs2, form.LPs3, form.LPS4}) {
        QCOMPARE(value->Caption, power);
    }
}

void TstReport::faultStopsTheFill_data() {
    QTest::addColumn<QString>("pp");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("us2");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("currentWritten");  // LIp and the primary's copies

    QTest::newRow("Up 0") << u"37.50"_qs << u"0"_qs << u"1"_qs
                          << u"Floating point division by zero"_qs << false;
    QTest::newRow("Pp and Up 0") << u"0"_qs << u"0"_qs << u"1"_qs
                                 << u"Invalid floating point operation"_qs << false;
    QTest::newRow("power of secondary 2 overflows")
        << u"37.50"_qs << u"220"_qs << u"1E4000"_qs << u"Floating point overflow"_qs << true;
}

void TstReport::faultStopsTheFill() {
    QFETCH(QString, pp);
    QFETCH(QString, up);
    QFETCH(QString, us2);
    QFETCH(QString, message);
    QFETCH(bool, currentWritten);

    TIzvFrm form(PreviewWindows(), [] { return kAfternoon; });
    TTexts earlier;
    earlier.Set(Quantity::Pp, "10").Set(Quantity::Up, "100").Set(Quantity::dp, "0.11");
    earlier.Set(Quantity::Us2, "0").Set(Quantity::Us1, "5").Set(Quantity::Is1, "1");
    earlier.Set(Quantity::Ls2, "9.99");
    FillReport(form, earlier);
    QCOMPARE(form.LIp->Caption, u"0.10"_qs);

    TTexts texts;
    texts.Set(Quantity::Pp, pp.toStdString()).Set(Quantity::Up, up.toStdString());
    texts.Set(Quantity::Us2, us2.toStdString()).Set(Quantity::Is2, "1E4000");
    texts.Set(Quantity::dp, "0.22").Set(Quantity::Us1, "6").Set(Quantity::Is1, "2");
    texts.Set(Quantity::Ls2, "1.23");
    try {
        FillReport(form, texts);
        QFAIL("no fault");
    } catch (const design::TCalcFault& fault) {
        QCOMPARE(QString::fromStdString(fault.Message()), message);
    }
    // Written before the fault: the switches and the copied texts of the first steps.
    QVERIFY(form.ChildBand2->Enabled);
    QCOMPARE(form.LUp->Caption, up);
    QCOMPARE(form.LPp->Caption, pp);
    // From the failing step on, the earlier texts stay.
    QCOMPARE(form.LIp->Caption, currentWritten ? u"0.17"_qs : u"0.10"_qs);
    QCOMPARE(form.LDp->Caption, currentWritten ? u"0.22"_qs : u"0.11"_qs);
    QCOMPARE(form.LPs1->Caption, currentWritten ? u"12.00"_qs : u"5.00"_qs);
    QCOMPARE(form.LLs2->Caption, u"9.99"_qs);
}

void TstReport::midnightGivesTheDateAlone() {
    const QDateTime midnight(QDate(2026, 12, 21), QTime(0, 0, 0));
    for (const QDateTime& moment : {midnight, kAfternoon}) {
        TIzvFrm form(PreviewWindows(), [moment] { return moment; });
        FillReport(form, EnteredDesign());
        const TPage page = form.QR1.ProducePages().at(0);
        const QString date = QLocale::system().toString(moment.date(), QLocale::ShortFormat);
        const QString expected =
            moment == midnight ? date : engine::DateTimeText(moment, QLocale::system());
        const std::vector<const TTextRun*> runs = RunsWithText(page, expected);
        QCOMPARE(runs.size(), 1u);
        QVERIFY(Near(runs[0]->originMm.x(), 160.28) && Near(runs[0]->originMm.y(), 9.76));
    }
}

void TstReport::pdfIsTheSamePage() {
    TIzvFrm form(PreviewWindows(), [] { return kAfternoon; });
    TTexts texts;
    texts.Set(Quantity::Pp, "37.50").Set(Quantity::Up, "220").Set(Quantity::Us3, "24");
    FillReport(form, texts);

    QTemporaryDir dir;
    const QString file = dir.filePath(u"report.pdf"_qs);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QCOMPARE(form.QR1.PrintTo(printer), 1);

    QCOMPARE(pdfprobe::Info(file, u"Pages"_qs), u"1"_qs);
    QVERIFY(pdfprobe::Info(file, u"Page size"_qs).endsWith(u"(A4)"_qs));
    const QStringList fonts = pdfprobe::Fonts(file);
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts) {
        const QStringList columns = font.simplified().split(u' ');
        QVERIFY2(columns.size() >= 5 && columns[columns.size() - 5] == u"yes"_qs, qPrintable(font));
    }

    // The text is there as text, at the places of the display list (glyph boxes start a little
    // right of the pen position, and their top is the line's top).
    const std::vector<pdfprobe::TWord> words = pdfprobe::Words(file);
    const auto word = [&words](const QString& text, int occurrence = 0) -> QRectF {
        for (const pdfprobe::TWord& w : words) {
            if (w.text == text && occurrence-- == 0) return w.boxMm;
        }
        return {};
    };
    QVERIFY(pdfprobe::Text(words).startsWith(u"Proračun transformatora"_qs));
    QVERIFY(Near(word(u"Proračun"_qs).left(), 20.58, 0.2));
    QVERIFY(Near(word(u"Proračun"_qs).top(), 9.23, 0.05));
    QVERIFY(Near(word(u"Sekundar"_qs, 1).top(), 142.6 + 3.44, 0.05));  // "Sekundar 3"
    QCOMPARE(word(u"3"_qs).isNull(), false);
    QVERIFY(Near(word(u"0.17"_qs).right(), 10 + 62.44 + 15.08, 0.2));
    QVERIFY(Near(word(u"0.17"_qs).top(), 76.4 + 23.55, 0.05));
    QVERIFY(Near(word(QString::fromUtf8(maker::kName.data(), 6)).top(), 287.2 + 0.53, 0.05));
}

void TstReport::requestsOpenTheirOwnWindows() {
    TIzvFrm form(PreviewWindows(), [] { return kAfternoon; });
    TTexts texts;
    texts.Set(Quantity::Pp, "37.50").Set(Quantity::Up, "220");
    EncartaButton1Click(texts, form, feedback_);
    auto* first = static_cast<TfrmPrv*>(form.frmPrv);
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    QCOMPARE(first->Report, &form.QR1);
    engine::TQRPrinter* firstDocument = first->QRPreview1->Document();
    QVERIFY(firstDocument);
    QCOMPARE(firstDocument->parent(), first);
    QTRY_VERIFY(!form.QR1.IsProducing());

    texts.Set(Quantity::Up, "110");
    EncartaButton1Click(texts, form, feedback_);
    auto* second = static_cast<TfrmPrv*>(form.frmPrv);
    QVERIFY(second && second != first);
    QVERIFY(first->isVisible() && second->isVisible());
    engine::TQRPrinter* secondDocument = second->QRPreview1->Document();
    QVERIFY(secondDocument && secondDocument != firstDocument);
    QTRY_COMPARE(secondDocument->Status(), engine::TDocumentStatus::Finished);
    QTRY_VERIFY(!form.QR1.IsProducing());

    // Each window shows its own fill.
    QCOMPARE(RunsWithText(firstDocument->Page(1), u"220"_qs).size(), 1u);
    QCOMPARE(RunsWithText(secondDocument->Page(1), u"110"_qs).size(), 1u);
    QCOMPARE(RunsWithText(secondDocument->Page(1), u"0.34"_qs).size(), 1u);
    // Printing from the first window produces the report anew: the second fill.
    QCOMPARE(first->Report, &form.QR1);
    const TPage printed = first->Report->ProducePages().at(0);
    QCOMPARE(RunsWithText(printed, u"110"_qs).size(), 1u);
    QVERIFY(RunsWithText(printed, u"220"_qs).empty());
    QVERIFY(feedback_.errors.isEmpty());
    first->close();
    second->close();
}

void TstReport::faultOpensNoWindow() {
    TIzvFrm form(PreviewWindows(), [] { return kAfternoon; });
    TRecordingFeedback feedback;
    TTexts texts;
    texts.Set(Quantity::Pp, "37.50").Set(Quantity::Up, "0");
    EncartaButton1Click(texts, form, feedback);
    QCOMPARE(feedback.errors, QStringList{u"Floating point division by zero."_qs});
    QVERIFY(!form.frmPrv);
    QVERIFY(!form.QR1.CurrentDocument());

    // A later request with a usable Up works as usual.
    texts.Set(Quantity::Up, "220");
    EncartaButton1Click(texts, form, feedback);
    QVERIFY(form.frmPrv);
    QCOMPARE(form.LIp->Caption, u"0.17"_qs);
    QTRY_VERIFY(!form.QR1.IsProducing());
    form.frmPrv->close();
}

void TstReport::requestWhileProducingIsIgnored() {
    TGate gate;
    TIzvFrm form(PreviewWindows(), [&gate] { return gate.Wait(); });
    TTexts texts;
    texts.Set(Quantity::Pp, "37.50").Set(Quantity::Up, "220");
    EncartaButton1Click(texts, form, feedback_);
    auto* first = static_cast<TfrmPrv*>(form.frmPrv);
    QVERIFY(form.QR1.IsProducing());

    texts.Set(Quantity::Up, "110").Set(Quantity::Us4, "5");
    EncartaButton1Click(texts, form, feedback_);
    QCOMPARE(static_cast<TfrmPrv*>(form.frmPrv), first);
    QCOMPARE(form.LUp->Caption, u"220"_qs);
    QVERIFY(!form.ChildBand4->Enabled);

    gate.Open();
    QTRY_VERIFY(!form.QR1.IsProducing());
    first->close();
}

void TstReport::closedWindowLetsItsDocumentGo() {
    TIzvFrm form(PreviewWindows(), [] { return kAfternoon; });
    TTexts texts;
    texts.Set(Quantity::Up, "220");
    EncartaButton1Click(texts, form, feedback_);
    auto* window = static_cast<TfrmPrv*>(form.frmPrv);
    QPointer<engine::TQRPrinter> document = window->QRPreview1->Document();
    QTRY_VERIFY(!form.QR1.IsProducing());
    window->close();
    QVERIFY(!window->isVisible());
    QTRY_VERIFY(document.isNull());
    QCOMPARE(static_cast<TfrmPrv*>(form.frmPrv), window);  // the window itself stays
}

QTEST_MAIN(TstReport)
#include "tst_report.moc"
