#pragma once
// The report form wants a TFeedback for its preview windows; the companion opens none. Should
// anything be reported all the same, it goes to the stream given (standard error).

#include <ostream>

#include "widgets/Feedback.h"

namespace cli {

class TStreamFeedback final : public TFeedback {
public:
    explicit TStreamFeedback(std::ostream& err) : err_(err) {}
    void ShowErrorBox(const QString& text) override { err_ << text.toStdString() << '\n'; }
    void ShowMessage(const QString& text) override { err_ << text.toStdString() << '\n'; }
    void Beep() override {}

private:
    std::ostream& err_;
};

}  // namespace cli
