#pragma once
// What the program tells the user besides its windows: the application's standard error box, the
// plain message box and the warning beep. Handed to every window and field that needs them, so a
// test can put a recording one in place and no test waits on a modal dialog.

#include <QString>

class QWidget;

class TFeedback {
public:
    virtual ~TFeedback() = default;

    // Shows `message` in the standard error box, with the full-stop rule applied.
    void Error(const QString& message);

    virtual void ShowErrorBox(const QString& text) = 0;  // text already as shown
    virtual void ShowMessage(const QString& text) = 0;   // plain message box
    virtual void Beep() = 0;                             // the system's warning sound
};

// The real one: modal boxes titled with the application's title, and QApplication::beep().
class TSystemFeedback final : public TFeedback {
public:
    void ShowErrorBox(const QString& text) override;
    void ShowMessage(const QString& text) override;
    void Beep() override;
};
