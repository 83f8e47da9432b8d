// The preview window's page view, in the real window under the platform given (offscreen in
// `make bench`): drawing the page afresh at zoom 200, and one wheel notch with the repaint it
// causes, alone and in turn with a notch in Qt's own QPrintPreviewWidget at zoom 200 showing the
// same page, counted to the last paint pass. A frame at 60 Hz is 16.7 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/LastPaint.h"
#include "bench/Timing.h"
#include "bench/XPointer.h"
#include "engine/TQRBand.h"
#include "engine/TQRPreview.h"
#include "engine/TQRPrinter.h"
#include "engine/TQuickRep.h"
#include "preview/frmPrv_unit.h"
#include "tests/support/RecordingFeedback.h"

using namespace Qt::StringLiterals;

namespace {

using bench::Median;
using bench::TClock;

// A page as busy as the calculation report: captions, value cells with their values, lines.
void AddBusyPage(engine::TQuickRep& report) {
    const engine::TFontSpec caption{u"Verdana"_s, 10, false};
    const engine::TFontSpec heading{u"Verdana"_s, 14, true};
    engine::TQRBand& band = report.AddBand(engine::TBandType::rbDetail, 270);
    band.TopFrame = true;
    band.Add(engine::TQRLabel{10, 2, u"Proračun transformatora"_s, heading});
    for (int row = 0; row < 40; ++row) {
        const double top = 12 + row * 6.3;
        band.Add(engine::TQRLabel{10, top, u"Približno potrebna dužina žice"_s, caption});
        for (double left : {80.0, 140.0}) {
            const engine::TAQRCell cell{left, top - 0.5, 17.2, 4.5};
            band.Add(cell);
            engine::TAQRLabel value;
            value.Caption = QString::number(row * 1.25, 'f', 2);
            value.Font = caption;
            value.TieToCell(cell);
            band.Add(value);
        }
        if (row % 5 == 4) band.Add(engine::TQRShape{10, top + 4.6, 180, 1});
    }
}

struct TOpenPreview {
    TRecordingFeedback feedback;
    engine::TQuickRep report;
    TfrmPrv window{feedback};

    bool Open() {
        AddBusyPage(report);
        report.OnPreview = [this](engine::TQRPrinter* document) {
            window.Report = &report;
            window.QRPreview1->SetDocument(document);
            window.show();
        };
        report.Preview();
        for (int i = 0; i < 5000 && window.ResetPending; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        return !window.ResetPending && window.QRPreview1->Document()->PageCount() == 1;
    }
};

void BM_RedrawAtZoom200(benchmark::State& state) {
    TOpenPreview preview;
    if (!preview.Open()) {
        state.SkipWithError("the page did not arrive");
        return;
    }
    engine::TQRPreview* view = preview.window.QRPreview1;
    view->SetZoom(200);
    for (auto _ : state) {
        view->RedrawPage();
        view->viewport()->repaint();
    }
}
BENCHMARK(BM_RedrawAtZoom200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// One notch of the wheel on `viewport`, down or up, until the window has painted and handed on
// what it changed.
void Notch(QWidget* viewport, int rotation) {
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, rotation), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QCoreApplication::sendPostedEvents(viewport->window(), QEvent::UpdateRequest);
}

void BM_WheelNotchAtZoom200(benchmark::State& state) {
    TOpenPreview preview;
    if (!preview.Open()) {
        state.SkipWithError("the page did not arrive");
        return;
    }
    engine::TQRPreview* view = preview.window.QRPreview1;
    view->SetZoom(200);
    QCoreApplication::processEvents();
    view->SetVertScrollPosition(view->verticalScrollBar()->maximum() / 2);
    int rotation = -120;  // down and up in turn, so the page stays in the middle
    for (auto _ : state) {
        Notch(view->viewport(), rotation);
        rotation = -rotation;
    }
    const int middle = view->verticalScrollBar()->maximum() / 2;
    const int position = view->VertScrollPosition();
    if (position != middle && position != middle + 8)
        state.SkipWithError("the wheel did not move the page by 8 pixels a notch");
}
BENCHMARK(BM_WheelNotchAtZoom200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// A notch on the view of `window`: sent to the view itself, or through the X server with the
// pointer over the view, its button held down for `held` (none: as a wheel's notch comes).
class TNotcher {
public:
    TNotcher(bench::TXPointer* x, std::chrono::milliseconds held) : x_(x), held_(held) {}
    // Before a block of notches on `viewport`: its window in front, active, the view focused, the
    // pointer over it; returns after 150 ms, time for the paints that this brings.
    bool Prepare(QWidget* viewport, QWidget* focused) const {
        QWidget* window = viewport->window();
        window->raise();
        window->activateWindow();
        focused->setFocus();
        if (x_) x_->MoveTo(viewport->mapToGlobal(viewport->rect().center()));
        const auto until = TClock::now() + std::chrono::milliseconds(150);
        while (TClock::now() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return focused->hasFocus() && window->isActiveWindow();
    }
    void Send(QWidget* viewport, int rotation) const {
        if (x_)
            x_->Notch(rotation < 0, held_);
        else
            Notch(viewport, rotation);
    }

private:
    bench::TXPointer* x_;
    std::chrono::milliseconds held_;
};

// One notch on `viewport`, from the wheel event to the end of the last paint of a large widget
// of `window` (a driver from outside waits for a notch's paints until 100 ms pass without
// another), and to the end of the last paint of any of its widgets.
struct TNotchMs {
    double large = -1;
    double any = -1;
};
TNotchMs TimedNotch(const TNotcher& notcher, QWidget* window, QWidget* viewport, int rotation) {
    bench::TLastPaint passes(window);
    const auto start = TClock::now();
    notcher.Send(viewport, rotation);
    const double large = passes.WaitMs(start, std::chrono::milliseconds(100), [] { return true; });
    return {large, large < 0 ? -1 : passes.AnyMs(start)};
}

// Our notch and a notch in Qt's preview widget of the same size at zoom 200 on the same page, in
// turn, 100 each, timed from the wheel event (through X: from the press); the medians and their
// ratio are the counters. Argument 0: the wheel event sent to the view; 1: the notch sent through
// the X server as a wheel sends it, press and release at once; 2: through the X server with the
// button held 5 ms, as a driver that waits between press and release sends it. Qt's xcb
// platform gives a wheel button out at its release, so the hold is added to both sides. 1 and 2
// on the xcb platform only.
void BM_WheelNotchBesideQtPreview(benchmark::State& state) {
    std::unique_ptr<bench::TXPointer> x;
    if (state.range(0) > 0) {
        x = bench::TXPointer::Open();
        if (!x) {
            state.SkipWithError("the notch through X needs an X display with XTest");
            return;
        }
    }
    const TNotcher notcher(x.get(), std::chrono::milliseconds(state.range(0) == 2 ? 5 : 0));
    TOpenPreview preview;
    if (!preview.Open()) {
        state.SkipWithError("the page did not arrive");
        return;
    }
    engine::TQRPreview* view = preview.window.QRPreview1;
    view->SetZoom(200);
    view->SetVertScrollPosition(view->verticalScrollBar()->maximum() / 2);

    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewWidget qt(&printer);
    QObject::connect(&qt, &QPrintPreviewWidget::paintRequested, &qt,
                     [&preview](QPrinter* target) { preview.report.PrintTo(*target); });
    qt.resize(preview.window.size());
    qt.move(preview.window.pos());
    qt.show();
    qt.setZoomFactor(2.0);
    QGraphicsView* qtView = qt.findChild<QGraphicsView*>();
    qtView->verticalScrollBar()->setValue(qtView->verticalScrollBar()->maximum() / 2);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();

    // Each side in turn, in blocks of ten notches with its window in front and active and its view
    // focused before the block: the page view takes the wheel only with the focus, as in the
    // real window. Every notch must move its page.
    if (!notcher.Prepare(qtView->viewport(), qtView)) {
        state.SkipWithError("Qt's preview did not take the focus");
        return;
    }
    const int qtMiddle = qtView->verticalScrollBar()->value();
    TimedNotch(notcher, &qt, qtView->viewport(), -120);
    const bool qtMoved = qtView->verticalScrollBar()->value() > qtMiddle;
    TimedNotch(notcher, &qt, qtView->viewport(), 120);
    if (!qtMoved || qtView->verticalScrollBar()->value() != qtMiddle) {
        state.SkipWithError("Qt's preview did not scroll by the wheel");
        return;
    }
    std::vector<double> ours, oursAny, theirs, theirsAny;
    int ourRotation = -120;
    int qtRotation = -120;
    bool moved = true;
    bool painted = true;
    bool focused = true;
    for (auto _ : state) {
        for (int block = 0; block < 10; ++block) {
            focused = notcher.Prepare(view->viewport(), view) && focused;
            for (int notch = 0; notch < 10; ++notch) {
                const int before = view->VertScrollPosition();
                const TNotchMs ms =
                    TimedNotch(notcher, &preview.window, view->viewport(), ourRotation);
                ours.push_back(ms.large);
                oursAny.push_back(ms.any);
                painted = painted && ms.large >= 0;
                moved = moved && std::abs(view->VertScrollPosition() - before) == 8;
                ourRotation = -ourRotation;
            }
            focused = notcher.Prepare(qtView->viewport(), qtView) && focused;
            for (int notch = 0; notch < 10; ++notch) {
                const int before = qtView->verticalScrollBar()->value();
                const TNotchMs ms = TimedNotch(notcher, &qt, qtView->viewport(), qtRotation);
                theirs.push_back(ms.large);
                theirsAny.push_back(ms.any);
                painted = painted && ms.large >= 0;
                moved = moved && qtView->verticalScrollBar()->value() != before;
                qtRotation = -qtRotation;
            }
        }
    }
    if (!focused || !moved || !painted) {
        state.SkipWithError("a view lost the focus, or a notch did not move its page or paint it");
        return;
    }
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    state.SetLabel(std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
    state.counters["ours_ms"] = Median(ours);
    state.counters["qt_ms"] = Median(theirs);
    state.counters["ratio"] = Median(ours) / Median(theirs);
    state.counters["ours_any_ms"] = Median(oursAny);
    state.counters["qt_any_ms"] = Median(theirsAny);
    state.counters["ratio_any"] = Median(oursAny) / Median(theirsAny);
}
BENCHMARK(BM_WheelNotchBesideQtPreview)
    ->ArgName("through_x")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
