// The work a saved report can ask of the page painter, at the reader's limits: the worst files it
// accepts, each page painted once at zoom 200 into a view the size of the preview's page view, as
// the first paint after Restore does (fonts and shaping included). Budget: < 50 ms and < 100 MB
// for any of them; the calculation report is the baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "bench/Timing.h"
#include "engine/PagePainter.h"
#include "engine/SavedReport.h"

using namespace Qt::StringLiterals;
using namespace engine;

namespace {

using bench::Median;
using bench::TClock;

// The reader's limits (engine/SavedReport.cpp, docs/saved-report-format.md).
constexpr int kItems = 300;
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
    // The calculation report's page as the companion saves it (tests/support/SamplePages.h makes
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

// Only what the reader accepts counts: the page as read back from its file.
std::optional<TPage> ThroughTheReader(const TPage& made, benchmark::State& state) {
    std::vector<TPage> pages;
    TLoadError error;
    if (!ReadSavedReport(WriteSavedReport({made}), pages, error)) {
        state.SkipWithError(qPrintable(u"refused: "_s + error.what));
        return std::nullopt;
    }
    return pages.front();
}

// The first paint of `page` in a fresh painter, as after Restore: milliseconds.
double PaintMs(const TPage& page, QImage& view) {
    view.fill(Qt::white);
    const auto start = TClock::now();
    TPagePainter painter(page);
    QPainter onView(&view);
    onView.setClipRect(view.rect());
    painter.Paint(onView, QRectF(0, 0, 210 * kPixelsPerMm, 297 * kPixelsPerMm));
    onView.end();
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

double PeakResidentMb() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// The worst page and the report's page in turn, 15 rounds; medians, their ratio, the heap the
// worst page's painting took at most and the process's peak resident size so far.
void PaintBesideReport(benchmark::State& state, const TPage& made) {
    const std::optional<TPage> worst = ThroughTheReader(made, state);
    const std::optional<TPage> report = ThroughTheReader(Report(), state);
    if (!worst || !report) return;
    QImage view(kView, QImage::Format_RGB32);
    std::vector<double> worstMs, reportMs;
    double heapMb = 0;
    for (auto _ : state) {
        for (int round = 0; round < 15; ++round) {
            reportMs.push_back(PaintMs(*report, view));
            const double before = HeapInUseMb();
            worstMs.push_back(PaintMs(*worst, view));
            heapMb = std::max(heapMb, HeapInUseMb() - before);
        }
    }
    state.counters["worst_ms"] = Median(worstMs);
    state.counters["report_ms"] = Median(reportMs);
    state.counters["ratio"] = Median(worstMs) / Median(reportMs);
    state.counters["heap_MB"] = heapMb;
    state.counters["peak_rss_MB"] = PeakResidentMb();
}

void BM_Fills(benchmark::State& state) {
    PaintBesideReport(state, Fills());
}
void BM_WideLines(benchmark::State& state) {
    PaintBesideReport(state, WideLines());
}
void BM_TextsSmall(benchmark::State& state) {
    PaintBesideReport(state, Texts(u"W"_s, 1));
}
void BM_TextsBody(benchmark::State& state) {
    PaintBesideReport(state, Texts(u"\u2588"_s, 10));
}
void BM_TextsLarge(benchmark::State& state) {
    PaintBesideReport(state, Texts(u"\u2588"_s, 996));
}

}  // namespace

BENCHMARK(BM_Fills)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WideLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TextsSmall)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TextsBody)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TextsLarge)->Unit(benchmark::kMillisecond)->Iterations(1);
