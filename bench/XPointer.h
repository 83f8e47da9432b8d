#pragma once
// The pointer as a user moves it: wheel notches and clicks sent through the X server (XTest) on a
// connection of its own, as a driver from outside sends them, so that they reach the program by
// the same path as a real wheel's or button's. Only on the xcb platform.

#include <QPoint>

#include <chrono>
#include <memory>

namespace bench {

class TXPointer {
public:
    // Null where the program does not run on an X display or the server has no XTest.
    static std::unique_ptr<TXPointer> Open();
    ~TXPointer();
    TXPointer(const TXPointer&) = delete;
    TXPointer& operator=(const TXPointer&) = delete;

    // Moves the pointer to `global` (screen coordinates) and waits until the server has done so.
    void MoveTo(QPoint global);
    // One notch of the wheel (buttons 4 and 5): the press and, `held` later, the release. A
    // wheel's notch comes from the server as both at once. Returns once sent.
    void Notch(bool down, std::chrono::milliseconds held = {});
    // A click of the left button, press and release; returns once sent.
    void Click();

private:
    struct TDisplay;
    explicit TXPointer(TDisplay* display);
    void PressAndRelease(unsigned button, std::chrono::milliseconds held);
    TDisplay* display_;
};

}  // namespace bench
