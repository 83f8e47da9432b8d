// Ctrl+V of a long text into a numeric field, through the real key event: the entry rules for
// every character, the beeps for the refused ones, the text written and OnChange raised once.
// A million characters against a thousand (scaled by 1000) and against QLineEdit's own paste of
// the same million, measured in turn in the same run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/Timing.h"
#include "tests/support/RecordingFeedback.h"
#include "widgets/Feedback.h"
#include "widgets/TPBNumEdit.h"

using namespace Qt::StringLiterals;

namespace {

using bench::Median;
using bench::Ms;
using bench::TClock;

// The text pasted: digits only (the field fills up, then refuses every digit), or digits mixed
// with signs, separators, exponent marks and refused letters.
QString PastedText(int length, bool mixed) {
    const QString pattern = mixed ? u"12-3.4E5x6,7e-8 90"_s : u"1234567890"_s;
    QString text;
    text.reserve(length);
    while (text.size() < length) text += pattern;
    text.truncate(length);
    return text;
}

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

void BM_PasteMillion(benchmark::State& state) {
    const bool mixed = state.range(0) == 1;
    const QString million = PastedText(1'000'000, mixed);
    const QString thousand = PastedText(1'000, mixed);
    TRecordingFeedback feedback;
    std::vector<double> ours, small, qt;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            ours.push_back(OurPasteMs(million, feedback));
            small.push_back(OurPasteMs(thousand, feedback));
            qt.push_back(QLineEditPasteMs(million));
        }
    }
    if (!feedback.errors.isEmpty() || feedback.beeps == 0) {
        state.SkipWithError("the pastes did not do what they should");
        return;
    }
    state.counters["million_ms"] = Median(ours);
    state.counters["thousand_ms"] = Median(small);
    state.counters["qlineedit_million_ms"] = Median(qt);
    state.counters["ratio_to_thousand_x1000"] = Median(ours) / (1000 * Median(small));
    state.counters["ratio_to_qlineedit"] = Median(ours) / Median(qt);
}
BENCHMARK(BM_PasteMillion)
    ->ArgName("mixed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
