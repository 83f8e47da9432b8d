// The report's hand-off and output: a click on "Štampa" until the new preview window has drawn its
// page, against Qt's own QPrintPreviewDialog and QPrintPreviewWidget showing the same page; the
// memory that 100 print requests in a row take; the one-page PDF's size. The real windows under the
// platform given (offscreen in `make bench`).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/LastPaint.h"
#include "bench/Timing.h"
#include "bench/XPointer.h"
#include "engine/TQRPreview.h"
#include "engine/TQRPrinter.h"
#include "main_window/EncartaButton1Click.h"
#include "main_window/Main_unit.h"
#include "preview/frmPrv_unit.h"
#include "report/Izv_unit.h"
#include "tests/support/RecordingFeedback.h"
#include "widgets/TEncartaButton.h"
#include "widgets/TPBNumEdit.h"

using namespace Qt::StringLiterals;
using Q = design::Quantity;

namespace {

using bench::Median;
using bench::Ms;
using bench::TClock;
using bench::TLastPaint;
using bench::TPaintWatch;

// A driver from outside counts a click's paints until this long passes without another.
constexpr std::chrono::milliseconds kClickQuiet{300};

// From the click (or construction) to the end of the last paint of a large widget, and of any
// widget; -1 where it failed.
struct TPasses {
    double large = -1;
    double any = -1;
};

TPasses Passes(const TLastPaint& passes, TClock::time_point start, double large) {
    return {large, large < 0 ? -1 : passes.AnyMs(start)};
}

// Brings the window of `button` to the front, active, with the pointer over the button, and
// returns after 100 ms, time for the paints that this brings.
void PointAt(bench::TXPointer& x, QWidget* button) {
    QWidget* window = button->window();
    window->raise();
    window->activateWindow();
    x.MoveTo(button->mapToGlobal(button->rect().center()));
    const auto until = TClock::now() + std::chrono::milliseconds(100);
    while (TClock::now() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The program's windows as the start-up makes them, with a three-secondary design entered.
struct TProgram {
    TRecordingFeedback feedback;
    TForm1 form1{feedback, design::TNumberFormat{".", ","}};
    TIzvFrm izvFrm{[this] { return std::make_unique<TfrmPrv>(feedback); },
                   [] { return QDateTime::currentDateTime(); }};
    TEncartaButton* print = nullptr;

    TProgram() {
        QObject::connect(&form1, &TForm1::OnPrintRequested, &izvFrm,
                         [this] { EncartaButton1Click(form1, izvFrm, feedback); });
        const std::pair<Q, const char16_t*> design[] = {
            {Q::Up, u"230"},  {Q::Us1, u"12"},  {Q::Is1, u"1.5"}, {Q::Us2, u"24"}, {Q::Is2, u"0.5"},
            {Q::Us3, u"6.3"}, {Q::Is3, u"3.0"}, {Q::A, u"2.80"},  {Q::B, u"3.20"}};
        for (const auto& [q, text] : design) form1.Field(q).SetText(QString::fromUtf16(text));
        form1.show();
        print = form1.findChild<TEncartaButton*>(u"EncartaButton1"_s);
        QCoreApplication::processEvents();
    }

    // One click, from the click to the end of the last paint pass in the window it opens (the
    // page drawn, then a click's quiet period without another paint). With `x` the click is sent
    // through the X server, with the pointer over the button, and timed from its press.
    TPasses ClickMs(bench::TXPointer* x) {
        auto* before = static_cast<TfrmPrv*>(izvFrm.frmPrv);
        if (x) PointAt(*x, print);
        TLastPaint passes;
        const auto start = TClock::now();
        if (x) {
            x->Click();
            const auto giveUp = start + std::chrono::seconds(10);
            while (izvFrm.frmPrv == before && TClock::now() < giveUp)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
        } else {
            print->click();
        }
        auto* window = static_cast<TfrmPrv*>(izvFrm.frmPrv);
        if (window == before) return {};
        // The page has arrived once the window counts its pages ("Total : 1 page"); the page
        // view's paint from then on shows it (it may come inside the arrival's own handlers).
        const auto* total = window->findChild<QLabel*>(u"lblPaginas"_s);
        TPaintWatch page(window->QRPreview1->viewport(),
                         [total] { return total->text().startsWith(u"Total"_s); });
        return Passes(passes, start,
                      passes.WaitMs(start, kClickQuiet, [&page] { return page.painted; }));
    }

    // One click; returns once the new window has drawn the page that arrived in it.
    TfrmPrv* ClickAndWaitForPage() {
        auto* before = static_cast<TfrmPrv*>(izvFrm.frmPrv);
        print->click();
        auto* window = static_cast<TfrmPrv*>(izvFrm.frmPrv);
        if (window == before) return nullptr;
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
};

// Memory the process's heap holds in live allocations (widgets, images, display lists): unlike the
// resident size, not lowered or raised by what earlier benchmarks of this run freed.
double HeapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
}

// Qt's own preview of the same page, drawn by the same print operation: from construction to
// the end of its last paint pass. `printer` null: the widget makes its own, as
// `QPrintPreviewWidget widget;` does.
TPasses QtPreviewMs(TProgram& program, QPrinter* printer) {
    TLastPaint passes;
    const auto start = TClock::now();
    auto* widget = printer ? new QPrintPreviewWidget(printer) : new QPrintPreviewWidget;
    QObject::connect(widget, &QPrintPreviewWidget::paintRequested, widget,
                     [&program](QPrinter* preview) { program.izvFrm.QR1.PrintTo(*preview); });
    widget->resize(QGuiApplication::primaryScreen()->geometry().size());  // as our window
    TPaintWatch page(widget->findChild<QGraphicsView*>()->viewport());
    widget->show();
    const TPasses ms =
        Passes(passes, start, passes.WaitMs(start, kClickQuiet, [&page] { return page.painted; }));
    delete widget;
    return ms;
}

// Qt's preview dialog of our window's size on the same page, made for the request as our window
// is: from construction to the end of its last paint pass. With `x`, made by a click on a button
// of a window of its own, sent through the X server and timed from its press.
TPasses QtPreviewDialogMs(TProgram& program, bench::TXPointer* x) {
    QWidget launcher;
    auto* button = new QPushButton(u"Štampa"_s, &launcher);
    QPrintPreviewDialog* dialog = nullptr;
    std::unique_ptr<TPaintWatch> page;
    QObject::connect(button, &QPushButton::clicked, &launcher, [&] {
        dialog = new QPrintPreviewDialog;
        QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                         [&program](QPrinter* preview) { program.izvFrm.QR1.PrintTo(*preview); });
        dialog->resize(program.izvFrm.frmPrv->size());
        dialog->setModal(false);
        dialog->show();
        page = std::make_unique<TPaintWatch>(dialog->findChild<QGraphicsView*>()->viewport());
    });
    if (x) {
        launcher.show();
        PointAt(*x, button);
    }
    TLastPaint passes;
    const auto start = TClock::now();
    if (x)
        x->Click();
    else
        button->click();
    const TPasses ms =
        Passes(passes, start,
               passes.WaitMs(start, kClickQuiet, [&page] { return page && page->painted; }));
    page.reset();
    delete dialog;
    return ms;
}

// Our click, Qt's preview dialog and Qt's preview widget (own printer, printer handed in) in
// turn, 40 rounds, so that all meet the same load of the machine; the medians are the counters,
// and our click's ratio to the dialog, to the last paint of a large widget as the goal counts and
// to the last paint of any widget. With `edited` 1 a secondary voltage is entered anew before
// each round (not timed), so that every click shows values that no window has shown before; with
// `through_x` 1 both clicks (ours and one on a button that makes the dialog) are sent through the
// X server (xcb platform only).
void BM_PrintClickBesideQtPreview(benchmark::State& state) {
    const bool edited = state.range(0) == 1;
    std::unique_ptr<bench::TXPointer> x;
    if (state.range(1) == 1) {
        x = bench::TXPointer::Open();
        if (!x) {
            state.SkipWithError("the click through X needs an X display with XTest");
            return;
        }
    }
    TProgram program;
    QPrinter printer(QPrinter::HighResolution);
    std::vector<double> ours, oursAny, qtDialog, qtDialogAny, qtOwnPrinter, qtPrinterHandedIn;
    for (auto _ : state) {
        for (int round = 0; round < 40; ++round) {
            if (edited) {
                program.form1.Field(Q::Us2).SetText(QString::number(24 + 0.1 * (round + 1)));
                QCoreApplication::processEvents();
            }
            const TPasses click = program.ClickMs(x.get());
            program.izvFrm.frmPrv->close();
            while (program.izvFrm.QR1.IsProducing()) QCoreApplication::processEvents();
            const TPasses dialog = QtPreviewDialogMs(program, x.get());
            const TPasses ownPrinter = QtPreviewMs(program, nullptr);
            const TPasses printerHandedIn = QtPreviewMs(program, &printer);
            if (click.large < 0 || dialog.large < 0 || ownPrinter.large < 0 ||
                printerHandedIn.large < 0) {
                state.SkipWithError("a preview did not open and paint its page");
                return;
            }
            ours.push_back(click.large);
            oursAny.push_back(click.any);
            qtDialog.push_back(dialog.large);
            qtDialogAny.push_back(dialog.any);
            qtOwnPrinter.push_back(ownPrinter.large);
            qtPrinterHandedIn.push_back(printerHandedIn.large);
        }
    }
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    state.SetLabel(std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
    state.counters["ours_ms"] = Median(ours);
    state.counters["qt_dialog_ms"] = Median(qtDialog);
    state.counters["ratio_to_dialog"] = Median(ours) / Median(qtDialog);
    state.counters["ours_any_ms"] = Median(oursAny);
    state.counters["qt_dialog_any_ms"] = Median(qtDialogAny);
    state.counters["ratio_to_dialog_any"] = Median(oursAny) / Median(qtDialogAny);
    state.counters["qt_own_printer_ms"] = Median(qtOwnPrinter);
    state.counters["qt_printer_handed_in_ms"] = Median(qtPrinterHandedIn);
}

// 100 requests in a row; with argument 1 every window is closed after its page is drawn, with 0
// all are left open.
void BM_HundredPrintRequests(benchmark::State& state) {
    const bool close = state.range(0) == 1;
    TProgram program;
    // The first request builds what every later one reuses (fonts, icons, glyph caches).
    program.ClickAndWaitForPage();
    while (program.izvFrm.QR1.IsProducing()) QCoreApplication::processEvents();
    for (auto _ : state) {
        const double before = HeapInUseMb();
        for (int i = 0; i < 100; ++i) {
            TfrmPrv* window = program.ClickAndWaitForPage();
            if (!window) {
                state.SkipWithError("no preview window opened");
                return;
            }
            if (close) window->close();
            while (program.izvFrm.QR1.IsProducing()) QCoreApplication::processEvents();
        }
        state.counters["growth_MB"] = HeapInUseMb() - before;
    }
}

void BM_OnePagePdf(benchmark::State& state) {
    TProgram program;
    EncartaButton1Click(program.form1, program.izvFrm, program.feedback);
    program.izvFrm.frmPrv->close();
    while (program.izvFrm.QR1.IsProducing()) QCoreApplication::processEvents();
    QTemporaryDir dir;
    const QString file = dir.filePath(u"report.pdf"_s);
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        program.izvFrm.QR1.PrintTo(printer);
    }
    state.counters["size_KB"] = static_cast<double>(QFile(file).size()) / 1024;
}

}  // namespace

BENCHMARK(BM_PrintClickBesideQtPreview)
    ->ArgNames({"edited", "through_x"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_HundredPrintRequests)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OnePagePdf)->Unit(benchmark::kMillisecond);
