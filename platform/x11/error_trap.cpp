#include "platform/x11/error_trap.hpp"

namespace tovik::x11 {
namespace {

int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

ErrorTrap::ErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    previous_ = XSetErrorHandler(ignoreError);
}

ErrorTrap::~ErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
}

}  // namespace tovik::x11
