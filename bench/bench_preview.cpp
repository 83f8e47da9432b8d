// The preview window's page view, in the real window under the platform given (offscreen in
// `make bench`): drawing the page afresh at zoom 200, and one wheel notch with the repaint it
// causes. A frame at 60 Hz is 16.7 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include "engine/TQRBand.h"
#include "engine/TQRPreview.h"
#include "engine/TQRPrinter.h"
#include "engine/TQuickRep.h"
#include "preview/frmPrv_unit.h"
#include "tests/support/RecordingFeedback.h"

using namespace Qt::StringLiterals;

namespace {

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

void BM_WheelNotchAtZoom200(benchmark::State& state) {
    TOpenPreview preview;
    if (!preview.Open()) {
        state.SkipWithError("the page did not arrive");
        return;
    }
    engine::TQRPreview* view = preview.window.QRPreview1;
    view->SetZoom(200);
    view->SetVertScrollPosition(view->verticalScrollBar()->maximum() / 2);
    QWidget* viewport = view->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    int rotation = -120;  // down and up in turn, so the page stays in the middle
    for (auto _ : state) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, rotation),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        viewport->repaint();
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

}  // namespace
