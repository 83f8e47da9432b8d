// The report engine on a small report of its own: bands and their chaining, items as display-list
// entries, text justification and cutting, the page painter's geometry, documents filled on the
// worker thread, and printing to a PDF file with copies and page ranges.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/PagePainter.h"
#include "engine/ReportProducer.h"
#include "engine/TQRPrinter.h"
#include "engine/TQuickRep.h"
#include "engine/TextMetrics.h"
#include "tests/support/PdfProbe.h"

using namespace engine;

namespace {

const TFontSpec kFont{QStringLiteral("Verdana"), 10, false};

std::vector<const TTextRun*> Runs(const TPage& page) {
    std::vector<const TTextRun*> runs;
    for (const TPageItem& item : page.items) {
        if (const auto* run = std::get_if<TTextRun>(&item)) runs.push_back(run);
    }
    return runs;
}

const TTextRun* RunWithText(const TPage& page, const QString& text) {
    for (const TTextRun* run : Runs(page)) {
        if (run->text == text) return run;
    }
    return nullptr;
}

// Title, a detail band with a chain of two children, and a page footer; each band carries its
// name as a caption at its top-left corner.
struct TSmallReport {
    TQuickRep report;
    TQRBand& title = report.AddBand(TBandType::rbTitle, 20.04);
    TQRBand& detail = report.AddBand(TBandType::rbDetail, 10.06);
    TQRBand& first = report.AddChildBand(detail, 10.06);
    TQRBand& second = report.AddChildBand(first, 10.06);
    TQRBand& footer = report.AddBand(TBandType::rbPageFooter, 4.76);

    TSmallReport() {
        for (auto [band, name] : {std::pair{&title, "title"},
                                  {&detail, "detail"},
                                  {&first, "first"},
                                  {&second, "second"},
                                  {&footer, "footer"}}) {
            band->Add(TQRLabel{0, 0, QString::fromLatin1(name), kFont});
        }
        footer.TopFrame = true;
    }
};

// A clock that holds the producer until the test lets it go: production stays busy meanwhile.
class TGate {
public:
    QDateTime Wait() {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    }
    void WaitUntilEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return entered_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
};

}  // namespace

class TstEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bandsFollowInTenths_data();
    void bandsFollowInTenths();
    void itemsBecomeDisplayList();
    void transparentLabelHasNoBox();
    void valueIsRightJustifiedOrCut_data();
    void valueIsRightJustifiedOrCut();
    void repeatedTextsAreMeasuredInTheirFontAndBox();
    void dateAndTime_data();
    void dateAndTime();
    void bandsBeyondThePageStartANewOne();
    void aBandForcedOntoANewPage();
    void painterMapsMillimetresToTheRect();
    void painterDrawsEverySizeAtItsSize_data();
    void painterDrawsEverySizeAtItsSize();
    void painterInPiecesDrawsTheWholePage();
    void painterDrawsStronglyStretchedPages_data();
    void painterDrawsStronglyStretchedPages();
    void painterKeepsShapedTextsApart();
    void documentNotifiesAfterStoring();
    void pagesReplacedDuringProductionStayAsRestored();
    void previewProducesOnWorkerThread();
    void previewIsIgnoredWhileProducing();
    void productionUsesTheReportAsItWasAtPreview();
    void destroyingADocumentStopsItsProduction();
    void printRangeAndCopies_data();
    void printRangeAndCopies();
    void printCanBeCancelled();
    void pdfTextHasItsPointSize();
};

void TstEngine::bandsFollowInTenths_data() {
    QTest::addColumn<bool>("firstEnabled");
    QTest::addColumn<bool>("secondEnabled");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QList<double>>("tops");

    // Heights 20.04 and 10.06 advance by 20.0 and 10.1; the footer (4.76) stands at 297 - 5 - 4.8.
    QTest::newRow("all enabled") << true << true
                                 << QStringList{u"title"_qs, u"detail"_qs, u"first"_qs,
                                                u"second"_qs, u"footer"_qs}
                                 << QList<double>{5.0, 25.0, 35.1, 45.2, 287.2};
    QTest::newRow("disabled band takes no room, its child still prints")
        << false << true << QStringList{u"title"_qs, u"detail"_qs, u"second"_qs, u"footer"_qs}
        << QList<double>{5.0, 25.0, 35.1, 287.2};
    QTest::newRow("both children disabled")
        << false << false << QStringList{u"title"_qs, u"detail"_qs, u"footer"_qs}
        << QList<double>{5.0, 25.0, 287.2};
}

void TstEngine::bandsFollowInTenths() {
    QFETCH(bool, firstEnabled);
    QFETCH(bool, secondEnabled);
    QFETCH(QStringList, printed);
    QFETCH(QList<double>, tops);

    TSmallReport r;
    r.first.Enabled = firstEnabled;
    r.second.Enabled = secondEnabled;
    const std::vector<TPage> pages = r.report.ProducePages();
    QCOMPARE(pages.size(), 1u);
    const std::vector<const TTextRun*> runs = Runs(pages[0]);
    QCOMPARE(static_cast<qsizetype>(runs.size()), printed.size());
    for (qsizetype i = 0; i < printed.size(); ++i) {
        QCOMPARE(runs[static_cast<std::size_t>(i)]->text, printed[i]);
        QCOMPARE(runs[static_cast<std::size_t>(i)]->originMm.x(), 10.0);
        QVERIFY2(qAbs(runs[static_cast<std::size_t>(i)]->originMm.y() - tops[i]) < 1e-9,
                 qPrintable(printed[i]));
    }
}

void TstEngine::itemsBecomeDisplayList() {
    TQuickRep report;
    TQRBand& band = report.AddBand(TBandType::rbTitle, 30);
    band.Add(TQRLabel{1, 2, u"Caption"_qs, kFont});
    band.Add(TQRShape{6.35, 12.70, 184.41, 2.38});
    const TAQRCell& cell = band.Add(TAQRCell{61.38, 27.52});
    TAQRLabel& value = band.Add(TAQRLabel{.Font = kFont});
    value.TieToCell(cell);
    value.Caption = u"12"_qs;

    const std::vector<TPage> pages = report.ProducePages();
    QCOMPARE(pages.size(), 1u);
    const TPage& page = pages[0];
    QCOMPARE(page.paperMm, QSizeF(210, 297));
    QCOMPARE(page.items.size(), 4u);

    const auto& caption = std::get<TTextRun>(page.items[0]);
    const TTextMetrics metrics(kFont);
    QCOMPARE(caption.originMm, QPointF(11, 7));
    QCOMPARE(caption.opaqueBoxMm, QSizeF(metrics.WidthMm(u"Caption"_qs), metrics.LineHeightMm()));

    // The line runs through the middle of the shape's box: 5 + 12.70 + 1.19.
    const auto& line = std::get<TLine>(page.items[1]);
    QCOMPARE(line.fromMm.x(), 16.35);
    QVERIFY(qAbs(line.fromMm.y() - 18.89) < 1e-9);
    QCOMPARE(line.toMm.y(), line.fromMm.y());
    QVERIFY(qAbs(line.toMm.x() - 200.76) < 1e-9);
    QCOMPARE(line.widthMm, 25.4 / 96);

    // The cell comes before its value, white and framed; the value is transparent and sits 1.06
    // right of and 0.53 below the cell's corner in a 15.08 wide box.
    const auto& rectangle = std::get<TRectangle>(page.items[2]);
    QCOMPARE(rectangle.rectMm, QRectF(71.38, 32.52, 17.20, 4.50));
    QVERIFY(rectangle.whiteFill && rectangle.frame);
    QVERIFY(qAbs(value.Left - 62.44) < 0.005);
    QVERIFY(qAbs(value.Top - 28.05) < 0.005);
    QVERIFY(qAbs(value.Width - 15.08) < 0.005);
    const auto& shown = std::get<TTextRun>(page.items[3]);
    QVERIFY(shown.opaqueBoxMm.isEmpty());
    QVERIFY(qAbs(shown.originMm.y() - (5 + value.Top)) < 1e-9);
}

// A transparent label is the same text at the same place, without the white box under it.
void TstEngine::transparentLabelHasNoBox() {
    TQuickRep report;
    TQRBand& band = report.AddBand(TBandType::rbTitle, 30);
    band.Add(TQRLabel{1, 2, u"Caption"_qs, kFont});
    band.Add(TQRLabel{1, 2, u"Caption"_qs, kFont, true});

    const std::vector<TPage> pages = report.ProducePages();
    QCOMPARE(pages.size(), 1u);
    QCOMPARE(pages[0].items.size(), 2u);
    const auto& opaque = std::get<TTextRun>(pages[0].items[0]);
    const auto& transparent = std::get<TTextRun>(pages[0].items[1]);
    QVERIFY(!opaque.opaqueBoxMm.isEmpty());
    QVERIFY(transparent.opaqueBoxMm.isEmpty());
    QCOMPARE(transparent.originMm, opaque.originMm);
    QCOMPARE(transparent.text, opaque.text);
    QCOMPARE(transparent.font, opaque.font);
}

void TstEngine::valueIsRightJustifiedOrCut_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short value") << u"0.17"_qs << false;
    QTest::newRow("blank design text") << u" "_qs << false;
    QTest::newRow("too wide value") << u"12345678901234567890.123"_qs << true;
}

void TstEngine::valueIsRightJustifiedOrCut() {
    QFETCH(QString, caption);
    QFETCH(bool, cut);

    TQuickRep report;
    TQRBand& band = report.AddBand(TBandType::rbTitle, 10);
    const TAQRCell& cell = band.Add(TAQRCell{50, 0});
    TAQRLabel& value = band.Add(TAQRLabel{.Font = kFont});
    value.TieToCell(cell);
    value.Caption = caption;
    const TPage page = report.ProducePages().at(0);
    const TTextRun& run = std::get<TTextRun>(page.items.at(1));

    const TTextMetrics metrics(kFont);
    const double boxLeft = 10 + value.Left;
    const double boxRight = boxLeft + value.Width;
    const double width = metrics.WidthMm(run.text);
    QVERIFY(qAbs(run.originMm.x() + width - boxRight) < 1e-9);
    if (!cut) {
        QCOMPARE(run.text, caption);
        return;
    }
    QVERIFY(caption.startsWith(run.text));
    QVERIFY(run.text.size() < caption.size());
    QVERIFY(width < value.Width);
    QVERIFY(metrics.WidthMm(caption.left(run.text.size() + 1)) >= value.Width);
    QVERIFY(run.originMm.x() >= boxLeft);
}

void TstEngine::repeatedTextsAreMeasuredInTheirFontAndBox() {
    // The same caption in two fonts, the same value in a narrow and a wide box.
    const TFontSpec large{kFont.family, 12, true};
    const QString caption = u"Snaga"_qs;
    const QString long_ = u"12345678901234567890.123"_qs;
    TQuickRep report;
    TQRBand& band = report.AddBand(TBandType::rbTitle, 30);
    band.Add(TQRLabel{0, 0, caption, kFont});
    band.Add(TQRLabel{0, 10, caption, large});
    const TAQRCell& narrowCell = band.Add(TAQRCell{50, 0});
    TAQRLabel& narrow = band.Add(TAQRLabel{.Font = kFont});
    narrow.TieToCell(narrowCell);
    narrow.Caption = long_;
    const TAQRCell& wideCell = band.Add(TAQRCell{50, 10});
    TAQRLabel& wide = band.Add(TAQRLabel{.Font = kFont});
    wide.TieToCell(wideCell);
    wide.Width = 150;
    wide.Caption = long_;
    const TPage page = report.ProducePages().at(0);
    const std::vector<const TTextRun*> runs = Runs(page);
    QCOMPARE(runs.size(), 4u);
    QCOMPARE(runs[0]->opaqueBoxMm.width(), TTextMetrics(kFont).WidthMm(caption));
    QCOMPARE(runs[1]->opaqueBoxMm.width(), TTextMetrics(large).WidthMm(caption));
    QVERIFY(runs[2]->text.size() < long_.size());
    QCOMPARE(runs[3]->text, long_);
    QVERIFY(qAbs(runs[3]->originMm.x() + TTextMetrics(kFont).WidthMm(long_) -
                 (10 + wide.Left + wide.Width)) < 1e-9);
}

void TstEngine::dateAndTime_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("expected");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QDate day(2026, 12, 21);
    QTest::newRow("midnight: date only")
        << german << QDateTime(day, QTime(0, 0, 0)) << u"21.12.26"_qs;
    QTest::newRow("one second past midnight")
        << german << QDateTime(day, QTime(0, 0, 1)) << u"21.12.26 00:00:01"_qs;
    QTest::newRow("afternoon") << german << QDateTime(day, QTime(13, 5, 7))
                               << u"21.12.26 13:05:07"_qs;
    QTest::newRow("milliseconds past midnight count as midnight")
        << german << QDateTime(day, QTime(0, 0, 0, 500)) << u"21.12.26"_qs;
    // The long time format's zone is left out, also where it stands in brackets.
    QTest::newRow("C locale, no zone")
        << QLocale::c() << QDateTime(day, QTime(13, 5, 7)) << u"21 Dec 2026 13:05:07"_qs;
    QTest::newRow("Serbian") << QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia)
                             << QDateTime(day, QTime(13, 5, 7)) << u"21.12.26. 13:05:07"_qs;
    QTest::newRow("Croatian, zone in brackets")
        << QLocale(QLocale::Croatian, QLocale::Croatia) << QDateTime(day, QTime(13, 5, 7))
        << u"21. 12. 2026. 13:05:07"_qs;
    QTest::newRow("US, with AM/PM") << QLocale(QLocale::English, QLocale::UnitedStates)
                                    << QDateTime(day, QTime(13, 5, 7)) << u"12/21/26 1:05:07 PM"_qs;
}

void TstEngine::dateAndTime() {
    QFETCH(QLocale, locale);
    QFETCH(QDateTime, moment);
    QFETCH(QString, expected);

    TQuickRep report;
    report.Locale = locale;
    report.Clock = [moment] { return moment; };
    report.AddBand(TBandType::rbTitle, 10).Add(TQRSysData{150.28, 4.76, kFont});
    const TPage page = report.ProducePages().at(0);
    const TTextRun& run = std::get<TTextRun>(page.items.at(0));
    QCOMPARE(run.text, expected);
    QCOMPARE(run.originMm, QPointF(160.28, 9.76));
}

void TstEngine::bandsBeyondThePageStartANewOne() {
    TQuickRep report;
    report.AddBand(TBandType::rbTitle, 20).Add(TQRLabel{0, 0, u"title"_qs, kFont});
    TQRBand* parent = &report.AddBand(TBandType::rbDetail, 30);
    parent->Add(TQRLabel{0, 0, u"band 0"_qs, kFont});
    for (int i = 1; i < 10; ++i) {
        parent = &report.AddChildBand(*parent, 30);
        parent->Add(TQRLabel{0, 0, u"band %1"_qs.arg(i), kFont});
    }
    report.AddBand(TBandType::rbPageFooter, 4.76).Add(TQRLabel{0, 0, u"footer"_qs, kFont});

    // Above the footer there is room for the title and eight bands (5 + 20 + 8 x 30 = 265).
    const std::vector<TPage> pages = report.ProducePages();
    QCOMPARE(pages.size(), 2u);
    QVERIFY(RunWithText(pages[0], u"band 7"_qs));
    QVERIFY(!RunWithText(pages[0], u"band 8"_qs));
    QVERIFY(!RunWithText(pages[0], u"footer"_qs));
    QCOMPARE(RunWithText(pages[1], u"band 8"_qs)->originMm.y(), 5.0);
    QCOMPARE(RunWithText(pages[1], u"band 9"_qs)->originMm.y(), 35.0);
    QVERIFY(qAbs(RunWithText(pages[1], u"footer"_qs)->originMm.y() - 287.2) < 1e-9);
}

// A band that forces a new page starts one however much room is left, its chain follows it there;
// at the top of a page already it starts none (no empty page).
void TstEngine::aBandForcedOntoANewPage() {
    TQuickRep report;
    report.AddBand(TBandType::rbTitle, 20).Add(TQRLabel{0, 0, u"title"_qs, kFont});
    TQRBand& second = report.AddBand(TBandType::rbDetail, 30);
    second.ForceNewPage = true;
    second.Add(TQRLabel{0, 0, u"second part"_qs, kFont});
    report.AddChildBand(second, 30).Add(TQRLabel{0, 0, u"its child"_qs, kFont});
    std::vector<TPage> pages = report.ProducePages();
    QCOMPARE(pages.size(), 2u);
    QVERIFY(RunWithText(pages[0], u"title"_qs));
    QVERIFY(!RunWithText(pages[0], u"second part"_qs));
    QCOMPARE(RunWithText(pages[1], u"second part"_qs)->originMm.y(), 5.0);
    QCOMPARE(RunWithText(pages[1], u"its child"_qs)->originMm.y(), 35.0);

    TQuickRep alone;
    TQRBand& first = alone.AddBand(TBandType::rbDetail, 30);
    first.ForceNewPage = true;
    first.Add(TQRLabel{0, 0, u"first"_qs, kFont});
    pages = alone.ProducePages();
    QCOMPARE(pages.size(), 1u);
    QCOMPARE(RunWithText(pages[0], u"first"_qs)->originMm.y(), 5.0);
}

void TstEngine::painterMapsMillimetresToTheRect() {
    TPage page;
    page.items.push_back(TRectangle{QRectF(10, 20, 50, 30)});
    // 2 pixels per millimetre, the sheet starting at (7, 3).
    QImage image(440, 610, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        PaintPage(page, painter, QRectF(7, 3, 420, 594));
    }
    const auto isDark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 100; };
    const auto isWhite = [&image](int x, int y) { return qGray(image.pixel(x, y)) > 250; };
    // Frame lines on the edges at x = 7 + 20, 7 + 120 and y = 3 + 40, 3 + 100.
    // At 2 pixels per millimetre a line is thinner than a pixel: it is drawn one pixel wide.
    QVERIFY(isDark(26, 70) || isDark(27, 70));
    QVERIFY(isDark(126, 70) || isDark(127, 70));
    QVERIFY(isDark(70, 42) || isDark(70, 43));
    QVERIFY(isDark(70, 102) || isDark(70, 103));
    QVERIFY(isWhite(70, 70));   // the fill
    QVERIFY(!isWhite(24, 70));  // outside the cell nothing is painted: the gray stays
    QVERIFY(!isDark(24, 70));
}

void TstEngine::painterDrawsEverySizeAtItsSize_data() {
    QTest::addColumn<double>("pointSize");
    // Sizes of their own and sizes drawn from a neighbouring one under a scale.
    for (double size : {3.0, 6.0, 7.3, 10.0, 11.0, 17.0, 30.0, 100.0})
        QTest::addRow("%g pt", size) << size;
}

void TstEngine::painterDrawsEverySizeAtItsSize() {
    QFETCH(double, pointSize);
    TPage page;
    page.paperMm = QSizeF(300, 300);
    const TFontSpec font{kFont.family, pointSize, false};
    page.items.push_back(TTextRun{QPointF(5, 5), u"HHH"_qs, font, QSizeF()});
    // 8 pixels per millimetre.
    QImage image(2400, 2400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintPage(page, painter, QRectF(image.rect()));
    }
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) > 128) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // The ink of the letters where the font at that very size puts it.
    const double pixelsPerUnit = 8 / kUnitsPerMm;
    const QFontMetricsF metrics(FontInUnits(font));
    const QRectF ink = metrics.tightBoundingRect(u"HHH"_qs);
    const double baseline = (5 * kUnitsPerMm + metrics.ascent()) * pixelsPerUnit;
    const double tolerance = 1.5 + 0.01 * ink.height() * pixelsPerUnit;
    QVERIFY(bottom >= 0);
    QVERIFY2(qAbs(top - (baseline + ink.top() * pixelsPerUnit)) < tolerance,
             qPrintable(u"top %1"_qs.arg(top)));
    QVERIFY2(qAbs(bottom + 1 - (baseline + ink.bottom() * pixelsPerUnit)) < tolerance,
             qPrintable(u"bottom %1"_qs.arg(bottom)));
    QVERIFY2(qAbs(right + 1 - left - ink.width() * pixelsPerUnit) < tolerance,
             qPrintable(u"width %1"_qs.arg(right + 1 - left)));
}

void TstEngine::painterInPiecesDrawsTheWholePage() {
    // Items that reach across the pieces' edges: long and wide lines, large and small text,
    // frames, text on an opaque box over a line.
    TPage page;
    page.items.push_back(TLine{QPointF(-50, 40), QPointF(260, 40), 3});
    page.items.push_back(TRectangle{QRectF(20, 20, 170, 90), false, true, 1.5});
    page.items.push_back(
        TTextRun{QPointF(15, 30), u"Proračun Šž"_qs, {kFont.family, 96, true}, {}});
    page.items.push_back(
        TTextRun{QPointF(30, 38), u"pod linijom"_qs, {kFont.family, 9, false}, QSizeF(40, 5)});
    page.items.push_back(
        TTextRun{QPointF(60, 99.5), u"jjj gggg"_qs, {kFont.family, 40, false}, {}});
    page.items.push_back(TRectangle{QRectF(100, 60, 30, 30), true, true, 0.26});
    page.items.push_back(TLine{QPointF(0, 0), QPointF(210, 297), 0.26});
    const QRectF sheet(3, 2, 420, 594);  // 2 pixels per millimetre
    const auto paint = [&page, &sheet](const std::optional<QRect>& clip) {
        QImage image(430, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (clip) painter.setClipRect(*clip);
        PaintPage(page, painter, sheet);
        return image;
    };
    const QImage whole = paint(std::nullopt);
    QImage pieces(whole.size(), whole.format());
    for (int top = 0; top < whole.height(); top += 7) {
        for (int left = 0; left < whole.width(); left += 37) {
            const QRect piece(left, top, 37, 7);
            const QImage painted = paint(piece);
            QPainter copy(&pieces);
            copy.drawImage(piece.topLeft(), painted, piece);
        }
    }
    QCOMPARE(pieces, whole);
}

void TstEngine::painterDrawsStronglyStretchedPages_data() {
    QTest::addColumn<QSizeF>("paperMm");
    QTest::addColumn<double>("pointSize");
    QTest::newRow("1 x 10000 mm, 10 pt") << QSizeF(1, 10000) << 10.0;
    QTest::newRow("1 x 10000 mm, 40 pt") << QSizeF(1, 10000) << 40.0;
    QTest::newRow("1 x 1000 mm, 10 pt") << QSizeF(1, 1000) << 10.0;
    QTest::newRow("10000 x 1 mm, 10 pt") << QSizeF(10000, 1) << 10.0;
}

void TstEngine::painterDrawsStronglyStretchedPages() {
    QFETCH(QSizeF, paperMm);
    QFETCH(double, pointSize);
    // A saved report may hold any paper size; it is painted into the usual sheet.
    TPage page;
    page.paperMm = paperMm;
    page.items.push_back(
        TTextRun{QPointF(0, 0), u"Proračun WWW"_qs, {kFont.family, pointSize, false}, {}});
    page.items.push_back(TRectangle{QRectF(QPointF(0, 0), paperMm), false, true, 0});
    QImage image(210, 297, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintPage(page, painter, QRectF(image.rect()));
    }
    // The text did not stop the painter: the frame after it is drawn along the sheet's edges.
    QCOMPARE(image.pixel(0, 150), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(105, 0), qRgb(0, 0, 0));
}

void TstEngine::painterKeepsShapedTextsApart() {
    // The same words in fonts that differ in weight, family or reference size, and a size drawn
    // from its neighbour under a scale.
    const TFontSpec fonts[] = {{kFont.family, 10, false},
                               {kFont.family, 10, true},
                               {u"DejaVu Serif"_qs, 10, false},
                               {kFont.family, 24, false},
                               {kFont.family, 11, false}};
    const QString words[] = {u"Snaga"_qs, u"Napon Šž"_qs};
    TPage page;
    page.paperMm = QSizeF(120, 120);
    for (const TFontSpec& font : fonts) {
        for (const QString& word : words) {
            const QPointF at(5 + 55 * (&word - words), 5 + 20 * (&font - fonts));
            page.items.push_back(TTextRun{at, word, font, {}});
        }
    }
    const auto paint = [](const TPage& painted) {
        QImage image(480, 480, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintPage(painted, painter, QRectF(image.rect()));
        return image;
    };
    // Shaped on this thread one text run a page, in another order than the whole page's; the
    // whole page then comes out as where nothing is kept: on a thread of its own.
    for (auto item = page.items.rbegin(); item != page.items.rend(); ++item)
        paint(TPage{page.paperMm, page.orientation, {*item}});
    const QImage kept = paint(page);
    QImage fresh;
    std::thread([&] { fresh = paint(page); }).join();
    QCOMPARE(kept, fresh);
}

void TstEngine::documentNotifiesAfterStoring() {
    TQRPrinter document;
    QCOMPARE(document.Status(), TDocumentStatus::Ready);
    QCOMPARE(document.PageCount(), 0);
    QCOMPARE(document.Page(1), TPage{});

    TPage first;
    first.items.push_back(TLine{{0, 0}, {1, 1}});
    std::vector<int> seenCounts;
    connect(&document, &TQRPrinter::PageFinished, this, [&](int pageNumber) {
        seenCounts.push_back(document.PageCount());
        QCOMPARE(document.Page(pageNumber), first);
    });
    document.BeginProduction();
    QCOMPARE(document.Status(), TDocumentStatus::Busy);
    document.AddPage(first);
    document.EndProduction();
    QCOMPARE(seenCounts, std::vector<int>{1});
    QCOMPARE(document.Status(), TDocumentStatus::Finished);

    QSignalSpy replaced(&document, &TQRPrinter::PagesReplaced);
    document.ReplacePages({TPage{}, TPage{}});
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(document.PageCount(), 2);
    QCOMPARE(document.Page(3), TPage{});
}

void TstEngine::pagesReplacedDuringProductionStayAsRestored() {
    TQRPrinter document;
    QSignalSpy finished(&document, &TQRPrinter::PageFinished);
    TPage restored;
    restored.items.push_back(TLine{{0, 0}, {2, 2}});
    document.BeginProduction();
    document.ReplacePages({restored});
    // The production that was still running finishes its page after the restore.
    document.AddPage(TPage{});
    document.EndProduction();
    QCOMPARE(document.Pages(), std::vector<TPage>{restored});
    QCOMPARE(finished.count(), 0);
    QCOMPARE(document.Status(), TDocumentStatus::Finished);
}

void TstEngine::previewProducesOnWorkerThread() {
    TSmallReport r;
    TGate gate;  // holds the producer until the test has connected
    r.report.Clock = [&gate] { return gate.Wait(); };
    r.title.Add(TQRSysData{100, 0, kFont});
    TQRPrinter* handed = nullptr;
    r.report.OnPreview = [&handed](TQRPrinter* document) { handed = document; };
    r.report.Preview();
    QVERIFY(handed);  // called before Preview returns
    QCOMPARE(r.report.CurrentDocument(), handed);
    QCOMPARE(handed->parent(), &r.report);
    QCOMPARE(handed->PageCount(), 0);

    QThread* emittedOn = nullptr;
    std::vector<int> received;
    connect(
        handed, &TQRPrinter::PageFinished, this,
        [&emittedOn](int) { emittedOn = QThread::currentThread(); }, Qt::DirectConnection);
    connect(
        handed, &TQRPrinter::PageFinished, this,
        [&received, handed](int page) {
            QCOMPARE(QThread::currentThread(), qApp->thread());
            QCOMPARE(handed->Page(page).items.empty(), false);
            received.push_back(page);
        },
        Qt::QueuedConnection);
    gate.Open();
    QTRY_COMPARE(received, std::vector<int>{1});
    QVERIFY(emittedOn && emittedOn != qApp->thread());
    QTRY_COMPARE(handed->Status(), TDocumentStatus::Finished);
    QTRY_VERIFY(!r.report.IsProducing());
    QCOMPARE(handed->PageCount(), 1);
    QVERIFY(RunWithText(handed->Page(1), u"footer"_qs));
}

void TstEngine::previewIsIgnoredWhileProducing() {
    TSmallReport r;
    TGate gate;
    r.report.Clock = [&gate] { return gate.Wait(); };
    r.title.Add(TQRSysData{100, 0, kFont});
    int previews = 0;
    r.report.OnPreview = [&previews](TQRPrinter*) { ++previews; };

    r.report.Preview();
    TQRPrinter* first = r.report.CurrentDocument();
    gate.WaitUntilEntered();
    QVERIFY(r.report.IsProducing());
    QCOMPARE(first->Status(), TDocumentStatus::Busy);
    r.report.Preview();
    QCOMPARE(previews, 1);
    QCOMPARE(r.report.CurrentDocument(), first);

    gate.Open();
    QTRY_VERIFY(!r.report.IsProducing());
    QCOMPARE(first->Status(), TDocumentStatus::Finished);
    r.report.Preview();
    QCOMPARE(previews, 2);
    QVERIFY(r.report.CurrentDocument() != first);
    QTRY_VERIFY(!r.report.IsProducing());
}

void TstEngine::productionUsesTheReportAsItWasAtPreview() {
    TSmallReport r;
    TGate gate;
    r.report.Clock = [&gate] { return gate.Wait(); };
    r.title.Add(TQRSysData{100, 0, kFont});
    const TAQRCell& cell = r.detail.Add(TAQRCell{50, 0});
    TAQRLabel& value = r.detail.Add(TAQRLabel{.Font = kFont});
    value.TieToCell(cell);
    value.Caption = u"before"_qs;

    r.report.Preview();
    TQRPrinter* document = r.report.CurrentDocument();
    gate.WaitUntilEntered();
    value.Caption = u"after"_qs;
    r.first.Enabled = false;
    gate.Open();
    QTRY_COMPARE(document->Status(), TDocumentStatus::Finished);
    const TPage page = document->Page(1);
    QVERIFY(RunWithText(page, u"before"_qs));
    QVERIFY(!RunWithText(page, u"after"_qs));
    QVERIFY(RunWithText(page, u"first"_qs));
}

void TstEngine::destroyingADocumentStopsItsProduction() {
    TSmallReport r;
    TGate gate;
    r.report.Clock = [&gate] { return gate.Wait(); };
    r.title.Add(TQRSysData{100, 0, kFont});
    r.report.Preview();
    TQRPrinter* document = r.report.CurrentDocument();
    gate.WaitUntilEntered();
    std::thread opener([&gate] {
        QThread::msleep(50);
        gate.Open();
    });
    delete document;  // waits for the worker, which stops before the next band
    opener.join();
    QVERIFY(!r.report.CurrentDocument());
    QTRY_VERIFY(!r.report.IsProducing());
}

void TstEngine::printRangeAndCopies_data() {
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<int>("lastPage");
    QTest::addColumn<QStringList>("pageStarts");  // the first band's caption on every printed page

    QTest::newRow("whole document") << 1 << 0 << 0 << QStringList{u"title"_qs, u"band 8"_qs};
    QTest::newRow("from page 2") << 1 << 2 << 0 << QStringList{u"band 8"_qs};
    QTest::newRow("up to page 1") << 1 << 0 << 1 << QStringList{u"title"_qs};
    QTest::newRow("two copies, collated")
        << 2 << 0 << 0 << QStringList{u"title"_qs, u"band 8"_qs, u"title"_qs, u"band 8"_qs};
    QTest::newRow("three copies of page 2")
        << 3 << 2 << 2 << QStringList{u"band 8"_qs, u"band 8"_qs, u"band 8"_qs};
    QTest::newRow("from after to: nothing") << 1 << 2 << 1 << QStringList{};
    QTest::newRow("range beyond the document: nothing") << 1 << 3 << 0 << QStringList{};
}

void TstEngine::printRangeAndCopies() {
    QFETCH(int, copies);
    QFETCH(int, firstPage);
    QFETCH(int, lastPage);
    QFETCH(QStringList, pageStarts);

    TQuickRep report;
    report.AddBand(TBandType::rbTitle, 20).Add(TQRLabel{0, 0, u"title"_qs, kFont});
    TQRBand* parent = &report.AddBand(TBandType::rbDetail, 30);
    for (int i = 1; i < 10; ++i) {
        parent = &report.AddChildBand(*parent, 30);
        parent->Add(TQRLabel{0, 0, u"band %1"_qs.arg(i), kFont});
    }
    report.AddBand(TBandType::rbPageFooter, 4.76);
    report.PrinterSettings = {copies, firstPage, lastPage, {}};

    QTemporaryDir dir;
    const QString file = dir.filePath(u"out.pdf"_qs);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QCOMPARE(report.PrintTo(printer), pageStarts.size());
    if (pageStarts.isEmpty()) {
        QVERIFY(!QFile::exists(file));
        return;
    }
    QCOMPARE(pdfprobe::Info(file, u"Pages"_qs), QString::number(pageStarts.size()));
    const std::vector<pdfprobe::TWord> words = pdfprobe::Words(file);
    for (qsizetype i = 0; i < pageStarts.size(); ++i) {
        QVERIFY2(pdfprobe::Text(words, static_cast<int>(i + 1)).startsWith(pageStarts[i]),
                 qPrintable(pdfprobe::Text(words, static_cast<int>(i + 1))));
    }
}

void TstEngine::printCanBeCancelled() {
    TSmallReport r;
    r.report.PrinterSettings.Copies = 5;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u"out.pdf"_qs));
    std::vector<std::pair<int, int>> told;
    const int printed = r.report.PrintTo(printer, [&told](int done, int total) {
        told.emplace_back(done, total);
        return done < 2;
    });
    QCOMPARE(printed, 2);
    QCOMPARE(told, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}}));
}

void TstEngine::pdfTextHasItsPointSize() {
    // pdftotext's word box is the font's ascent plus descent times its size.
    TQuickRep report;
    report.AddBand(TBandType::rbTitle, 20).Add(TQRLabel{20, 30, u"Height"_qs, kFont});
    QTemporaryDir dir;
    const QString file = dir.filePath(u"size.pdf"_qs);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QCOMPARE(report.PrintTo(printer), 1);

    const std::vector<pdfprobe::TWord> words = pdfprobe::Words(file);
    QCOMPARE(words.size(), 1u);
    const TTextMetrics metrics(kFont);
    const double emsPerLine = metrics.LineHeightMm() / (10 / 72.0 * 25.4);
    const double pointSize = words[0].boxMm.height() / pdfprobe::kMmPerPoint / emsPerLine;
    QVERIFY2(qAbs(pointSize - 10) < 0.05, qPrintable(QString::number(pointSize)));
    QVERIFY(qAbs(words[0].boxMm.top() - 35) < 0.05);
}

QTEST_MAIN(TstEngine)
#include "tst_engine.moc"
