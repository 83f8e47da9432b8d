#pragma once
// Fontconfig's own set-up (reading its configuration and its font caches, 5 to 9 ms) started on a
// thread of its own before the application object is made: on a display server the application
// object spends longer than that waiting for the server's answers, and the program's first use of
// fonts (registering its own) comes only after it. Made first thing in the program's entry; Wait()
// before the fonts are registered. Where Qt draws off-screen (platform offscreen or minimal) the
// application object is made in a millisecond or two, there is nothing to overlap and the thread
// would only compete with it, so none is started and Qt sets fontconfig up when it first needs it.

#include <thread>

class TFontconfigAhead {
public:
    TFontconfigAhead();
    ~TFontconfigAhead();
    TFontconfigAhead(const TFontconfigAhead&) = delete;
    TFontconfigAhead& operator=(const TFontconfigAhead&) = delete;

    // Returns once fontconfig is set up, or at once where no thread was started.
    void Wait();

    bool Started() const { return thread_.joinable(); }

private:
    std::thread thread_;
};
