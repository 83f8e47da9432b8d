#pragma once
// A TFeedback for tests: records what the program would have shown or sounded.

#include <QStringList>

#include <functional>

#include "widgets/Feedback.h"

class TRecordingFeedback final : public TFeedback {
public:
    void ShowErrorBox(const QString& text) override {
        errors.append(text);
        Shown();
    }
    void ShowMessage(const QString& text) override {
        messages.append(text);
        Shown();
    }
    void Beep() override { ++beeps; }

    QStringList errors;
    QStringList messages;
    int beeps = 0;
    // Called after each box is recorded: a test that needs a box to be a real modal window of the
    // program shows one here.
    std::function<void()> whenShown;

private:
    void Shown() {
        if (whenShown) whenShown();
    }
};
