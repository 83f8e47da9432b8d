#pragma once
// Gives the activation back when an active window of the program is hidden (an error box
// closed, a preview window closed with Esc): to the window of the program that had it last before.
// A window manager does this itself; without one (a bare X server, some kiosk set-ups) no window
// would be active afterwards, so the field that had the focus would not get it back and Tab would
// do nothing. Made once by the program's entry; it watches every window of the application.

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

class TActivationReturn : public QObject {
public:
    explicit TActivationReturn(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GiveBack();

    QList<QPointer<QWidget>> activated_;  // the visible windows in the order of their activation
    QPointer<QWidget> active_;            // the window that has the activation, if one has
};
