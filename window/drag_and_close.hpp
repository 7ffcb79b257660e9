// What a title bar would give a frameless window: moving it by a panel's background, and the
// close key.
#pragma once

#include "platform/toolkit.hpp"
#include "platform/user32.hpp"

namespace tovik {

inline constexpr Colour kClosePressed = 0x00FFFF;  // yellow

// A press on a panel's background: the left button hands the window to the system's move loop.
void panelPressed(const Form& form, User32& user32, MouseButton button);

// Any press on the close key turns it yellow for good.
void closeKeyPressed(Form& form, ControlId closeLabel, ControlId closeShape);

}  // namespace tovik
