#pragma once
// The Enter-key translator of a window: Enter (Return or the keypad's Enter) in any control of the
// window moves the focus to the next control of the focus cycle, Shift+Enter to the previous one,
// exactly as Tab and Shift+Tab do. The key is consumed. Push buttons keep their Enter.
// Made by the window after its controls exist; it watches the window and every child it has then.

#include <QObject>

class QWidget;

class TJvEnterAsTab : public QObject {
    Q_OBJECT
public:
    explicit TJvEnterAsTab(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};
