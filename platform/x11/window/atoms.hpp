// The X atoms the window uses, interned together in one round trip.
#pragma once

#include <X11/Xlib.h>

namespace tovik::x11 {

struct Atoms {
    Atom utf8String{}, netWmName{}, netWmPid{}, netWmIcon{};
    Atom netWmWindowType{}, netWmWindowTypeUtility{};
    Atom netWmState{}, netWmStateAbove{}, netWmStateSkipTaskbar{}, netWmStateSkipPager{};
    Atom netWmMoveResize{}, netSupported{}, netSupportingWmCheck{};
    Atom motifWmHints{}, gtkFrameExtents{};
    Atom wmProtocols{}, wmTakeFocus{}, wmState{};

    explicit Atoms(Display* display);
};

}  // namespace tovik::x11
