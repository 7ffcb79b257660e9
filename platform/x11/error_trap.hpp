// Queries of other clients' windows may meet windows that have just gone: while a trap is set,
// such a failure is an answer (the call reports failure), not a fault that ends the program.
#pragma once

#include <X11/Xlib.h>

namespace tovik::x11 {

class ErrorTrap {
public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

private:
    Display* display_;
    XErrorHandler previous_;
};

}  // namespace tovik::x11
