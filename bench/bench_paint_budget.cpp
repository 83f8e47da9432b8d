// The work a saved report can ask of the page painter, at the reader's limits: the worst files it
// accepts, each page painted once at zoom 200 into a view the size of the preview's page view, as
// the first paint after Restore does (fonts and shaping included). Budget: < 50 ms and < 100 MB
// for any of them; the calculation report is the baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <malloc.h>

#include "engine/PagePainter.h"
#include "engine/SavedReport.h"

using namespace Qt::StringLiterals;
using namespace engine;

namespace {

// The reader's limits (engine/SavedReport.cpp, docs/saved-report-format.md).
constexpr int kItems = 400;
constexpr int kTextBytes = 1000;      // one text
constexpr int kPageTextBytes = 8000;  // all texts of a page
constexpr int kFonts = 32;

constexpr QSize kView(1004, 650);  // the page view of the 1024 x 712 preview window
constexpr double kZoom = 2.0;
constexpr double kPixelsPerMm = 96 / 25.4 * kZoom;

double HeapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
}

// Every item over the part of the page that shows.
TPage Fills() {
    TPage page;
    for (int i = 0; i < kItems; ++i)
        page.items.push_back(TRectangle{QRectF(-1000, -1000, 5000, 5000), true, true, 1000});
    return page;
}

TPage WideLines() {
    TPage page;
    for (int i = 0; i < kItems; ++i)
        page.items.push_back(
            TLine{QPointF(-100000, i % 100), QPointF(100000, 200 - i % 100), 1000});
    return page;
}

// Texts of the longest length, as many as a page may hold, in as many sizes as allowed, and
// rectangles for the remaining items; `pointSize` the smallest.
TPage Texts(const QString& letter, double pointSize) {
    TPage page;
    const QString text = letter.repeated(kTextBytes / int(letter.toUtf8().size()));
    const int texts = kPageTextBytes / int(text.toUtf8().size());
    for (int i = 0; i < kItems - texts; ++i)
        page.items.push_back(TRectangle{QRectF(-1000, -1000, 5000, 5000), true, true, 1000});
    for (int i = 0; i < texts; ++i) {
        const TFontSpec font{u"Verdana"_s, pointSize + i % kFonts * 0.125, i % 2 == 1};
        page.items.push_back(TTextRun{QPointF(0, (i % 50) * 2.0), text, font, QSizeF(300, 300)});
    }
    return page;
}

TPage Report() {
    // The calculation report's page as the companion saves it (tests/saved/SamplePages.h makes
    // the same kind); here a stand-in of the same make-up: 41 captions, 80 cells, 9 lines.
    TPage page;
    const TFontSpec caption{u"Verdana"_s, 10, false};
    for (int row = 0; row < 40; ++row) {
        const double top = 12 + row * 6.3;
        page.items.push_back(TTextRun{QPointF(10, top), u"Približno potrebna dužina žice"_s,
                                      caption, QSizeF(60, 4)});
        for (double left : {80.0, 140.0}) {
            page.items.push_back(TRectangle{QRectF(left, top - 0.5, 17.2, 4.5)});
            page.items.push_back(TTextRun{QPointF(left + 5, top), u"143.27"_s, caption, QSizeF()});
        }
        if (row % 5 == 4)
            page.items.push_back(TLine{QPointF(10, top + 4.6), QPointF(190, top + 4.6)});
    }
    return page;
}

void PaintOnce(benchmark::State& state, const TPage& made) {
    // Through the reader: only what it accepts counts.
    std::vector<TPage> pages;
    TLoadError error;
    if (!ReadSavedReport(WriteSavedReport({made}), pages, error)) {
        state.SkipWithError(qPrintable(u"refused: "_s + error.what));
        return;
    }
    QImage view(kView, QImage::Format_RGB32);
    const QRectF sheet(0, 0, 210 * kPixelsPerMm, 297 * kPixelsPerMm);
    double heapMb = 0;
    for (auto _ : state) {
        view.fill(Qt::white);
        const double before = HeapInUseMb();
        TPagePainter painter(pages.front());
        QPainter onView(&view);
        onView.setClipRect(view.rect());
        painter.Paint(onView, sheet);
        onView.end();
        heapMb = std::max(heapMb, HeapInUseMb() - before);
    }
    state.counters["heap_MB"] = heapMb;
}

void BM_Report(benchmark::State& state) {
    PaintOnce(state, Report());
}
void BM_Fills(benchmark::State& state) {
    PaintOnce(state, Fills());
}
void BM_WideLines(benchmark::State& state) {
    PaintOnce(state, WideLines());
}
void BM_TextsSmall(benchmark::State& state) {
    PaintOnce(state, Texts(u"W"_s, 1));
}
void BM_TextsBody(benchmark::State& state) {
    PaintOnce(state, Texts(u"\u2588"_s, 10));
}
void BM_TextsLarge(benchmark::State& state) {
    PaintOnce(state, Texts(u"\u2588"_s, 996));
}

}  // namespace

BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Fills)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WideLines)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TextsSmall)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TextsBody)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TextsLarge)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
