// The check window in the real windows under the platform given (offscreen in `make bench`):
// one keystroke into Us1 until the main window and the check window have both been updated and
// painted, beside the same keystroke without the check window; the same keystroke until the rating
// block, worked out after that frame, shows the new rating; opening the check window until its
// drawing is painted; and the winding sheet's "Štampa" until the new preview window has drawn its
// page, beside the calculation report's "Štampa" in turn with it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/Timing.h"
#include "check_window/CheckTexts.h"
#include "check_window/CheckWindow.h"
#include "check_window/RatingBlock.h"
#include "check_window/WindingView.h"
#include "engine/PagePainter.h"
#include "engine/TQRPreview.h"
#include "main_window/EncartaButton1Click.h"
#include "main_window/Main_unit.h"
#include "preview/frmPrv_unit.h"
#include "report/FillReport.h"
#include "report/Izv_unit.h"
#include "tests/support/RecordingFeedback.h"
#include "tests/support/WorkedDesigns.h"
#include "widgets/Feedback.h"
#include "widgets/TEncartaButton.h"
#include "widgets/TPBNumEdit.h"

using namespace Qt::StringLiterals;
using Q = design::Quantity;

namespace {

using bench::Median;
using bench::Ms;
using bench::TClock;
using bench::TPaintWatch;

void SendKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// The program's windows as the start-up makes them, with the four-secondary design (12 V 1.5 A,
// 24 V 0.5 A, 6.3 V 3.0 A, 5 V 0.2 A from 230 V on 2.80 x 3.20) or the one-secondary one.
struct TProgram {
    TRecordingFeedback feedback;
    TForm1 form1{feedback, design::TNumberFormat{".", ","}};
    engine::TPreviewWindowMaker makePreviewWindow = [this] {
        return std::make_unique<TfrmPrv>(feedback);
    };
    TIzvFrm izvFrm{makePreviewWindow, [] { return QDateTime::currentDateTime(); }};
    std::unique_ptr<TCheckWindow> check;

    explicit TProgram(bool fourSecondaries) {
        QObject::connect(&form1, &TForm1::OnPrintRequested, &izvFrm,
                         [this] { EncartaButton1Click(form1, izvFrm, feedback); });
        const worked::TDesign& design =
            fourSecondaries ? worked::FourSecondaries() : worked::OneSecondary();
        for (const worked::TText& entry : design.entries)
            form1.Field(entry.quantity).SetText(QString::fromUtf8(entry.text));
        form1.show();
        QCoreApplication::processEvents();
    }
    void MakeCheckWindow() {
        check = std::make_unique<TCheckWindow>(form1, feedback, makePreviewWindow,
                                               [] { return QDateTime::currentDateTime(); });
    }
    TWindingView* Drawing() const { return check->findChild<TWindingView*>(u"Drawing"_s); }
};

void WaitUntil(const std::vector<TPaintWatch*>& watches) {
    while (!std::all_of(watches.begin(), watches.end(), [](TPaintWatch* w) { return w->painted; }))
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Argument 0: the main window alone; 1: with the check window shown. Backspace (12 to 1) and the
// digit 2 (1 to 12) in turn, each until the result field Ls1 and, with the check window, its
// drawing have been painted again.
void BM_KeystrokeIntoUs1(benchmark::State& state) {
    const bool withCheck = state.range(0) == 1;
    TProgram program(true);
    if (withCheck) {
        program.MakeCheckWindow();
        program.check->ShowCheck();
        QCoreApplication::processEvents();
        if (!program.check->Check().possible) {
            state.SkipWithError("the four-secondary design cannot be checked");
            return;
        }
    }
    TPBNumEdit& us1 = program.form1.Field(Q::Us1);
    us1.setFocus();
    us1.end(false);
    TPaintWatch result(&program.form1.Field(Q::Ls1));
    std::unique_ptr<TPaintWatch> drawing;
    std::vector<TPaintWatch*> watches{&result};
    if (withCheck) {
        drawing = std::make_unique<TPaintWatch>(program.Drawing());
        watches.push_back(drawing.get());
    }
    bool removeDigit = true;
    for (auto _ : state) {
        for (TPaintWatch* w : watches) w->painted = false;
        if (removeDigit) {
            SendKey(&us1, Qt::Key_Backspace, QString());
        } else {
            SendKey(&us1, Qt::Key_2, u"2"_s);
        }
        removeDigit = !removeDigit;
        WaitUntil(watches);
    }
    if (!program.feedback.errors.isEmpty()) state.SkipWithError("the keystrokes reported a fault");
}
BENCHMARK(BM_KeystrokeIntoUs1)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// With the check window and its rating block shown: each keystroke (as above) until both windows
// are painted (frame_ms, the keystroke's cost), then until the rating block has painted the rating
// of the new design (rating_ms from the keystroke, the block's delay included), then until its
// curves have been made and shown (curves_ms from the keystroke).
void BM_KeystrokeThenRating(benchmark::State& state) {
    TProgram program(true);
    program.MakeCheckWindow();
    program.check->ShowCheck();
    TRatingBlock& block = program.check->Rating();
    // The blocks scroll below the drawing and the table: a window tall enough to show them all, so
    // that the drawing and the rating block both paint.
    program.check->resize(program.check->width(), 2000);
    while (block.Pending()) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (!block.Rating()) {
        state.SkipWithError("the four-secondary core has no rating");
        return;
    }
    if (block.visibleRegion().isEmpty() || program.Drawing()->visibleRegion().isEmpty()) {
        state.SkipWithError("the rating block or the drawing is out of view");
        return;
    }
    TPBNumEdit& us1 = program.form1.Field(Q::Us1);
    us1.setFocus();
    us1.end(false);
    TPaintWatch result(&program.form1.Field(Q::Ls1));
    TPaintWatch drawing(program.Drawing());
    // A new rating paints its text; the box around it need not repaint.
    TPaintWatch rated(block.findChild<QWidget*>(u"RatingText"_s));
    std::vector<double> frame, rating, curves;
    bool removeDigit = true;
    for (auto _ : state) {
        result.painted = drawing.painted = rated.painted = false;
        const double before = block.Rating() ? block.Rating()->outputVA : 0;
        const auto start = TClock::now();
        if (removeDigit) {
            SendKey(&us1, Qt::Key_Backspace, QString());
        } else {
            SendKey(&us1, Qt::Key_2, u"2"_s);
        }
        removeDigit = !removeDigit;
        WaitUntil({&result, &drawing});
        frame.push_back(Ms(TClock::now() - start));
        if (!block.Pending() || block.CurvesPending()) {
            state.SkipWithError("the rating or its curves were worked out within the keystroke");
            return;
        }
        rated.painted = false;
        while (block.Pending() || !rated.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        rating.push_back(Ms(TClock::now() - start));
        if (!block.Rating() || block.Rating()->outputVA == before) {
            state.SkipWithError("the rating did not follow the design");
            return;
        }
        while (block.CurvesPending()) QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        curves.push_back(Ms(TClock::now() - start));
        if (!block.Curves() || !block.Curves()->derating.rating ||
            block.Curves()->derating.rating->outputVA != block.Rating()->outputVA) {
            state.SkipWithError("the curves did not follow the rating");
            return;
        }
    }
    state.counters["frame_ms"] = Median(frame);
    state.counters["rating_ms"] = Median(rating);
    state.counters["curves_ms"] = Median(curves);
}
BENCHMARK(BM_KeystrokeThenRating)->Unit(benchmark::kMillisecond)->Iterations(40);

// Argument 0: the window made at start-up, shown for the first time (made, shown, painted);
// 1: shown again after it was closed.
void BM_OpenCheckWindow(benchmark::State& state) {
    const bool again = state.range(0) == 1;
    TProgram program(true);
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = TClock::now();
        if (!again || !program.check) program.MakeCheckWindow();
        TPaintWatch painted(program.Drawing());
        program.check->ShowCheck();
        WaitUntil({&painted});
        times.push_back(Ms(TClock::now() - start));
        state.PauseTiming();
        program.check->close();
        if (!again) program.check.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = Median(times);
}
BENCHMARK(BM_OpenCheckWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

// A click until the new preview window has drawn the page that arrived in it.
TfrmPrv* ClickAndWaitForPage(const std::function<void()>& click,
                             const std::function<engine::TPreviewWindow*()>& newest) {
    engine::TPreviewWindow* before = newest();
    click();
    auto* window = static_cast<TfrmPrv*>(newest());
    if (window == before || window == nullptr) return nullptr;
    bool arrived = false;
    QObject::connect(window->QRPreview1, &engine::TQRPreview::OnPageAvailable, window,
                     [&arrived] { arrived = true; });
    TPaintWatch watch(window->QRPreview1->viewport());
    while (!(arrived && watch.painted)) {
        if (!arrived) watch.painted = false;  // a paint before the page came shows no page
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return window;
}

// The sheet's "Štampa" and the report's "Štampa" in turn, 40 rounds, so that both meet the same
// load of the machine; the medians and their ratio are the counters.
void BM_SheetClickBesideReportClick(benchmark::State& state) {
    TProgram program(true);
    program.MakeCheckWindow();
    program.check->ShowCheck();
    QCoreApplication::processEvents();
    auto* sheetButton = program.check->findChild<QPushButton*>(u"PrintSheet"_s);
    auto* reportButton = program.form1.findChild<TEncartaButton*>(u"EncartaButton1"_s);
    std::vector<double> sheet, report;
    for (auto _ : state) {
        for (int round = 0; round < 40; ++round) {
            auto start = TClock::now();
            TfrmPrv* window =
                ClickAndWaitForPage([sheetButton] { sheetButton->click(); },
                                    [&] { return program.check->Sheet().LastPreview(); });
            sheet.push_back(Ms(TClock::now() - start));
            if (!window) {
                state.SkipWithError("no preview window opened for the sheet");
                return;
            }
            window->close();
            while (program.check->Sheet().Report.IsProducing()) QCoreApplication::processEvents();

            start = TClock::now();
            window = ClickAndWaitForPage([reportButton] { reportButton->click(); },
                                         [&] { return program.izvFrm.frmPrv; });
            report.push_back(Ms(TClock::now() - start));
            if (!window) {
                state.SkipWithError("no preview window opened for the report");
                return;
            }
            window->close();
            while (program.izvFrm.QR1.IsProducing()) QCoreApplication::processEvents();
        }
    }
    state.counters["sheet_ms"] = Median(sheet);
    state.counters["report_ms"] = Median(report);
    state.counters["ratio"] = Median(sheet) / Median(report);
}
BENCHMARK(BM_SheetClickBesideReportClick)->Unit(benchmark::kMillisecond)->Iterations(1);

// The parts of a click, each for the sheet (argument 1) and the report (0): filling the layout,
// producing the page, drawing it at the preview's first zoom on a window-sized image.
void BM_Fill(benchmark::State& state) {
    TProgram program(true);
    program.MakeCheckWindow();
    program.check->ShowCheck();
    const check::TDesignTexts texts =
        check_window::DesignTextsOf(program.form1, program.form1.CoreTooSmall());
    for (auto _ : state) {
        if (state.range(0) == 1) {
            program.check->Sheet().Fill(texts, program.check->Check(),
                                        program.check->Assumptions());
        } else {
            FillReport(program.izvFrm, program.form1);
        }
    }
}
BENCHMARK(BM_Fill)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

engine::TQuickRep& FilledReport(TProgram& program, bool sheet) {
    program.MakeCheckWindow();
    program.check->ShowCheck();
    program.check->Sheet().Fill(
        check_window::DesignTextsOf(program.form1, program.form1.CoreTooSmall()),
        program.check->Check(), program.check->Assumptions());
    FillReport(program.izvFrm, program.form1);
    return sheet ? program.check->Sheet().Report : program.izvFrm.QR1;
}

void BM_Produce(benchmark::State& state) {
    TProgram program(true);
    engine::TQuickRep& report = FilledReport(program, state.range(0) == 1);
    for (auto _ : state) benchmark::DoNotOptimize(report.ProducePages());
}
BENCHMARK(BM_Produce)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_Paint(benchmark::State& state) {
    TProgram program(true);
    const std::vector<engine::TPage> pages =
        FilledReport(program, state.range(0) == 1).ProducePages();
    QImage image(QSize(1024, 1448), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        engine::PaintPage(pages.front(), painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    }
    state.counters["items"] = double(pages.front().items.size());
}
BENCHMARK(BM_Paint)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
