// What the keypad window must be whatever the window manager does: above the receiver after
// the receiver is raised, without a frame, never holding the focus; and its captions drawn.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "keypad_screen.hpp"

namespace tovik::reliability {

// Raises the receiver first, where a window manager keeps the keypad above it.
std::vector<std::string> windowStateProblems(Display* display, KeypadScreen& screen, Window keypad,
                                             Window receiver);

// Every label's caption leaves ink in the label, and no two different captions look alike
// (missing glyphs would all draw as the same boxes).
std::vector<std::string> captionProblems(Display* display, const KeypadScreen& screen);

}  // namespace tovik::reliability
