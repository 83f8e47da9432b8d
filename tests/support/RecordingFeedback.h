#pragma once
// A TFeedback for tests: records what the program would have shown or sounded.

#include <QStringList>

#include "widgets/Feedback.h"

class TRecordingFeedback final : public TFeedback {
public:
    void ShowErrorBox(const QString& text) override { errors.append(text); }
    void ShowMessage(const QString& text) override { messages.append(text); }
    void Beep() override { ++beeps; }

    QStringList errors;
    QStringList messages;
    int beeps = 0;
};
