#include "platform/x11/error_trap.hpp"

namespace tovik::x11 {
namespace {

// Xlib calls handlers with no context of the caller's, so the count is the one shared place.
unsigned long& trappedErrors() {
    static unsigned long count = 0;
    return count;
}

int countError(Display*, XErrorEvent*) {
    ++trappedErrors();
    return 0;
}

// Errors of requests sent before the trap are not the trap's to answer.
XErrorHandler syncAndTrap(Display* display) {
    XSync(display, False);
    return XSetErrorHandler(countError);
}

}  // namespace

ErrorTrap::ErrorTrap(Display* display)
    : display_(display), previous_(syncAndTrap(display)), errorsBefore_(trappedErrors()) {}

bool ErrorTrap::caught() {
    XSync(display_, False);
    return trappedErrors() != errorsBefore_;
}

ErrorTrap::~ErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
}

}  // namespace tovik::x11
