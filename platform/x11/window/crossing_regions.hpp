// One input-only child window over each control that takes the mouse, stacked as hit testing
// stacks the controls: the server then says when the pointer crosses into another control
// (an EnterNotify), instead of waking the program for every motion of a 500 Hz mouse. Within
// one control a motion changes nothing the handlers show.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "toolkit/form.hpp"

namespace tovik::x11 {

class CrossingRegions {
public:
    // Creates and maps the children of parent (itself not yet mapped).
    CrossingRegions(Display* display, Window parent, const Form& form);

    // The client point of parent that a crossing into child at (x, y) is; none for a window
    // that is not one of these children.
    [[nodiscard]] std::optional<Point> toParent(Window child, Point at) const;

private:
    struct Region {
        Window window;
        Point origin;
    };
    std::vector<Region> regions_;
};

}  // namespace tovik::x11
