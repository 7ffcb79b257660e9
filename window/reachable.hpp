// The keypad has no title bar, no taskbar button and no Alt+Tab entry: the only way to get
// hold of it is a press on a panel's bare background. So wherever it goes, some of that
// background stays on a monitor, and when the screens change under it, it goes back to where
// it starts.
#pragma once

#include <span>
#include <vector>

#include "toolkit/form.hpp"

namespace tovik {

// The panels' pixels that no key covers, frames included, as rectangles in client pixels.
std::vector<PixelRect> panelBackgrounds(const Form& form);

// Whether, with its top-left at windowAt (screen pixels), some pixel of a panel's bare
// background lies on one of the monitors.
bool reachable(const Form& form, Point windowAt, std::span<const PixelRect> monitors);

// Where a move from `from` towards `wanted` may take the window: wanted when it is reachable
// there; else as far as it stays reachable on the way, then sliding along the edge it met.
// From a place that is not reachable itself nothing better is known than wanted.
Point keepReachable(const Form& form, Point from, Point wanted,
                    std::span<const PixelRect> monitors);

// Where a window meant to open at `wanted` (screen pixels) opens on the monitor: there when all
// of it lies on the monitor; else moved onto it as far as it goes, its top-left corner (the
// digits) kept on the monitor when the window is larger than the monitor; and where even that
// shows no panel's bare background (a monitor smaller than the margin round the panels), the
// nearest place that does.
Point openingPlaceOn(const Form& form, Point wanted, const PixelRect& monitor);

}  // namespace tovik
