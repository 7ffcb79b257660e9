/*
 * Sorts X errors by the request that caused them. Xlib calls decide(), which keeps the first vital
 * error in the shared state, prints the first survivable one and returns, so the process goes on.
 * Errors arrive some time after their request, so the program learns of a vital one by asking
 * fatalXError() again and again.
 */
#include "platform/x11/x_error_policy.hpp"

#include <X11/Xproto.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace tovik::x11 {
namespace {

// What the window is made of: without any of these there is no keypad to show.
constexpr std::array kVitalRequests{X_CreateWindow, X_CreatePixmap, X_CreateGC};

struct PolicyState {
    std::optional<std::string> fatal;
    bool survivableTold = false;
};

// Xlib has one error handler per process and hands it no user data, so its memory has to be
// static.
PolicyState& state() {
    static PolicyState policy;
    return policy;
}

// "BadValue (integer parameter out of range for operation) from X_CreatePixmap"
std::string describe(Display* display, const XErrorEvent& error) {
    std::array<char, 256> text{};
    XGetErrorText(display, error.error_code, text.data(), static_cast<int>(text.size()));
    std::string request = "extension request " + std::to_string(error.request_code) + "." +
                          std::to_string(error.minor_code);
    // Codes below 128 are core requests, named in Xlib's error database under their decimal
    // number: "53" gives X_CreatePixmap. Extensions get their codes at run time, so the two
    // numbers are shown instead.
    if (error.request_code < 128) {
        std::array<char, 64> name{};
        const std::string number = std::to_string(error.request_code);
        XGetErrorDatabaseText(display, "XRequest", number.c_str(), request.c_str(), name.data(),
                              static_cast<int>(name.size()));
        request = name.data();
    }
    return std::string(text.data()) + " from " + request;
}

int decide(Display* display, XErrorEvent* error) {
    PolicyState& policy = state();
    const bool vital =
        std::ranges::find(kVitalRequests, error->request_code) != kVitalRequests.end();
    if (vital) {
        // The first error is the one worth reporting: later ones may merely follow from it.
        if (!policy.fatal) {
            policy.fatal = "the X server refused what the keypad's window needs (" +
                           describe(display, *error) + ")";
        }
    } else if (!policy.survivableTold) {
        policy.survivableTold = true;
        std::fprintf(stderr, "tovik: the X server refused a request (%s); the keypad carries on\n",
                     describe(display, *error).c_str());
    }
    return 0;
}

}  // namespace

void installXErrorPolicy() { XSetErrorHandler(decide); }

std::optional<std::string> fatalXError() { return state().fatal; }

}  // namespace tovik::x11
