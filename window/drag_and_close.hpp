// What a title bar would give a frameless window: moving it by a panel's background, and the
// close key.
#pragma once

#include "toolkit/events.hpp"
#include "toolkit/window_host.hpp"

namespace tovik {

inline constexpr Colour kClosePressed = 0x00FFFF;  // yellow

// A press on a panel's background: the left button moves the window.
void panelPressed(WindowHost& host, MouseButton button);

// Any press on the close key turns it and its backdrop yellow for good.
void closeKeyPressed(Form& form, ControlId closeKey, ControlId closeBackdrop);

}  // namespace tovik
