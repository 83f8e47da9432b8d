#include "bench/XPointer.h"

#include <QGuiApplication>

#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace bench {

struct TXPointer::TDisplay {
    Display* x;
};

std::unique_ptr<TXPointer> TXPointer::Open() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    Display* x = XOpenDisplay(nullptr);
    if (!x) return nullptr;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(x, &event, &error, &major, &minor)) {
        XCloseDisplay(x);
        return nullptr;
    }
    return std::unique_ptr<TXPointer>(new TXPointer(new TDisplay{x}));
}

TXPointer::TXPointer(TDisplay* display) : display_(display) {}

TXPointer::~TXPointer() {
    XCloseDisplay(display_->x);
    delete display_;
}

void TXPointer::MoveTo(QPoint global) {
    XTestFakeMotionEvent(display_->x, -1, global.x(), global.y(), CurrentTime);
    XSync(display_->x, False);
}

void TXPointer::Notch(bool down, std::chrono::milliseconds held) {
    PressAndRelease(down ? Button5 : Button4, held);
}

void TXPointer::Click() {
    PressAndRelease(Button1, {});
}

void TXPointer::PressAndRelease(unsigned button, std::chrono::milliseconds held) {
    XTestFakeButtonEvent(display_->x, button, True, CurrentTime);
    if (held.count() > 0) {
        XFlush(display_->x);
        std::this_thread::sleep_for(held);
    }
    XTestFakeButtonEvent(display_->x, button, False, CurrentTime);
    XFlush(display_->x);
}

}  // namespace bench
