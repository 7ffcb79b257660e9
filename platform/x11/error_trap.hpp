// Requests whose failure is an answer, not a fault: queries of other clients' windows that may
// just have gone, a keymap change the server may refuse. While a trap is set, their errors are
// counted and nothing else happens.
#pragma once

#include <X11/Xlib.h>

namespace tovik::x11 {

class ErrorTrap {
public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Waits for the server's answer to everything sent since the trap was set: did any of it
    // fail?
    [[nodiscard]] bool caught();

private:
    Display* display_;
    XErrorHandler previous_;
    unsigned long errorsBefore_;
};

}  // namespace tovik::x11
