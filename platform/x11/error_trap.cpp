#include "platform/x11/error_trap.hpp"

namespace tovik::x11 {
namespace {

int ignoreError(Display*, XErrorEvent*) { return 0; }

// Errors of requests sent before the trap are not the trap's to answer.
XErrorHandler syncAndTrap(Display* display) {
    XSync(display, False);
    return XSetErrorHandler(ignoreError);
}

}  // namespace

ErrorTrap::ErrorTrap(Display* display) : display_(display), previous_(syncAndTrap(display)) {}

ErrorTrap::~ErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
}

}  // namespace tovik::x11
