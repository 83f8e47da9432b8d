// One keystroke into Us1 of the four-secondary design, measured until the whole cascade has
// written every result field: the real window under the platform given (offscreen in `make bench`).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include "main_window/Main_unit.h"
#include "tests/support/RecordingFeedback.h"
#include "tests/support/WorkedDesigns.h"
#include "widgets/TPBNumEdit.h"

using namespace Qt::StringLiterals;
using Q = design::Quantity;

namespace {

void SendKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void BM_KeystrokeIntoUs1(benchmark::State& state) {
    TRecordingFeedback feedback;
    TForm1 form(feedback, design::TNumberFormat{".", ","});
    form.show();
    // The four-secondary design; writing a text raises the field's change like a keystroke does.
    for (const worked::TText& entry : worked::FourSecondaries().entries)
        form.Field(entry.quantity).SetText(QString::fromUtf8(entry.text));
    if (form.FieldText(Q::Ls4) != u"4.32"_s) {
        state.SkipWithError("the four-secondary design did not give its results");
        return;
    }
    TPBNumEdit& us1 = form.Field(Q::Us1);
    us1.setFocus();
    us1.end(false);

    // Backspace (12 to 1) and the digit 2 (1 to 12) in turn: each changes Ps, Pp, Smin, BrNS1,
    // dp and Ls1 and runs the nested runs these writes start.
    bool removeDigit = true;
    for (auto _ : state) {
        if (removeDigit) {
            SendKey(&us1, Qt::Key_Backspace, QString());
        } else {
            SendKey(&us1, Qt::Key_2, u"2"_s);
        }
        removeDigit = !removeDigit;
    }
    const QString expected = removeDigit ? u"12"_s : u"1"_s;
    if (us1.text() != expected || !feedback.errors.isEmpty()) {
        state.SkipWithError("the keystrokes did not do what they should");
    }
}
BENCHMARK(BM_KeystrokeIntoUs1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace
