#include "app/FontconfigAhead.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace {

// The platform as Qt will choose it from the environment (the part before any options).
bool DrawsOffScreen() {
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if (chosen == nullptr) return false;
    const std::string_view platform =
        std::string_view(chosen).substr(0, std::string_view(chosen).find(':'));
    return platform == "offscreen" || platform == "minimal";
}

}  // namespace

TFontconfigAhead::TFontconfigAhead() {
    if (DrawsOffScreen()) return;
    try {
        // Nothing else in the program touches fontconfig before Wait() returns (the application
        // object does not), and fontconfig's set-up is safe against a second caller regardless.
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt sets fontconfig up itself, as it does off-screen.
    }
}

TFontconfigAhead::~TFontconfigAhead() {
    Wait();
}

void TFontconfigAhead::Wait() {
    if (thread_.joinable()) thread_.join();
}
