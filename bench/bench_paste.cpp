// Ctrl+V of a long text into a numeric field, through the real key event: the entry rules for
// every character, the beeps for the refused ones, the text written and OnChange raised once.
// The longest text a field takes against a thousand characters (scaled) and against QLineEdit's own
// paste of the same text, measured in turn in the same run; then on an X display, from another
// program's clipboard, up to a refused million.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/PastedText.h"
#include "bench/Ratio.h"
#include "bench/Timing.h"
#include "tests/support/RecordingFeedback.h"
#include "widgets/Feedback.h"
#include "widgets/NumEntry.h"
#include "widgets/TPBNumEdit.h"

using namespace Qt::StringLiterals;

namespace {

using bench::Median;
using bench::Ms;
using bench::PastedText;
using bench::TClock;

void SendPaste(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, u"\x16"_s);
    QApplication::sendEvent(target, &press);
}

// One Ctrl+V of `text` into a free-decimals field holding its selected 0.
double OurPasteMs(const QString& text, TRecordingFeedback& feedback) {
    TPBNumEdit field(feedback, design::TNumberFormat{".", ","});
    field.SetDecimals(-1);
    field.selectAll();
    QGuiApplication::clipboard()->setText(text);
    const auto start = TClock::now();
    SendPaste(&field);
    return Ms(TClock::now() - start);
}

double QLineEditPasteMs(const QString& text) {
    QLineEdit edit(u"0"_s);
    edit.selectAll();
    QGuiApplication::clipboard()->setText(text);
    const auto start = TClock::now();
    SendPaste(&edit);
    return Ms(TClock::now() - start);
}

// The longest paste a field takes against one of a thousand characters scaled to its length.
void BM_PasteLongest(benchmark::State& state) {
    const bool mixed = state.range(0) == 1;
    constexpr int kLongest = TNumEntry::kLongestPaste;
    const QString longest = PastedText(kLongest, mixed);
    const QString thousand = PastedText(1'000, mixed);
    TRecordingFeedback feedback;
    std::vector<double> ours, small, qt;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            ours.push_back(OurPasteMs(longest, feedback));
            small.push_back(OurPasteMs(thousand, feedback));
            qt.push_back(QLineEditPasteMs(longest));
        }
    }
    if (!feedback.errors.isEmpty() || (mixed && feedback.beeps == 0)) {
        state.SkipWithError("the pastes did not do what they should");
        return;
    }
    const double scale = kLongest / 1000.0;
    state.counters["longest_ms"] = Median(ours);
    state.counters["thousand_ms"] = Median(small);
    state.counters["qlineedit_longest_ms"] = Median(qt);
    state.counters["ratio_to_thousand_scaled"] = Median(ours) / (scale * Median(small));
    state.counters["ratio_to_qlineedit"] = Median(ours) / Median(qt);
}
BENCHMARK(BM_PasteLongest)
    ->ArgName("mixed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same Ctrl+V on an X display, from the clipboard of another program (bench/paste_owner), into
// a field of a shown window with the real beep: until the field has painted its new text and the X
// server has caught up with every request of the paste (the beeps among them), so that the window
// answers again. Beside QLineEdit's own paste of the same text in the same window, in turn. A text
// beyond the longest a field takes is refused: the field's text stays and its paint is its beep's
// answer.
class TPasteWindow {
public:
    TPasteWindow() : field_(feedback_, design::TNumberFormat{".", ","}) {
        field_.SetDecimals(-1);
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(&field_);
        layout->addWidget(&edit_);
        window_.show();
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    }
    bench::TSample Ours() {
        field_.SetText(u"0"_s);
        return Paste(&field_);
    }
    bench::TSample QtsOwn() {
        edit_.setText(u"0"_s);
        return Paste(&edit_);
    }
    QString OurText() const { return field_.text(); }

private:
    static bench::TSample Paste(QLineEdit* into) {
        // Sent straight to the field, without the focus: leaving the field with its long text
        // would read it, and that text is beyond the range of a number.
        into->selectAll();
        QCoreApplication::processEvents();
        QGuiApplication::sync();
        bench::TPaintWatch watch(into);
        const auto start = TClock::now();
        SendPaste(into);
        into->update();  // a refused paste changes nothing to paint
        while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents);
        QGuiApplication::sync();
        return {Ms(TClock::now() - start), -1};
    }

    TSystemFeedback feedback_;
    QWidget window_;
    TPBNumEdit field_;
    QLineEdit edit_;
};

void BM_PasteThroughX(benchmark::State& state) {
    if (QGuiApplication::platformName() != u"xcb"_s) {
        state.SkipWithError("needs an X display (QT_QPA_PLATFORM=xcb)");
        return;
    }
    const int length = static_cast<int>(state.range(0));
    const bool mixed = state.range(1) == 1;
    QProcess owner;
    owner.start(QCoreApplication::applicationDirPath() + u"/paste/paste_owner"_s,
                {QString::number(length), mixed ? u"mixed"_s : u"digits"_s});
    if (!owner.waitForReadyRead(10'000) || !owner.readLine().startsWith("ready")) {
        state.SkipWithError("the clipboard's owner did not start");
        return;
    }
    TPasteWindow window;
    for (auto _ : state) {
        const auto series = bench::Interleave(
            5, {{"ours", "TPBNumEdit, Ctrl+V through X", [&] { return window.Ours(); }},
                {"qlineedit", "QLineEdit, Ctrl+V through X", [&] { return window.QtsOwn(); }}});
        const bool taken = length <= TNumEntry::kLongestPaste;
        if (!series || (window.OurText() != u"0"_s) != taken) {
            state.SkipWithError("our paste was not taken or refused as it should be");
            break;
        }
        bench::Report(state,
                      "Ctrl+V of " + std::to_string(length) + (mixed ? " mixed" : " digit") +
                          " characters from another program's clipboard (" +
                          (taken ? "taken" : "refused") + "), platform xcb",
                      *series, {{0, 1, 0}});
    }
    owner.kill();
    owner.waitForFinished();
}
BENCHMARK(BM_PasteThroughX)
    ->ArgNames({"length", "mixed"})
    ->Args({TNumEntry::kLongestPaste, 0})
    ->Args({TNumEntry::kLongestPaste, 1})
    ->Args({TNumEntry::kLongestPaste + 1, 0})
    ->Args({1'000'000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
