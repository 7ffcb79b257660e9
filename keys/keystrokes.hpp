// The three ways a key's sequence is built from key events.
#pragma once

#include "platform/user32.hpp"

namespace tovik {

// Key down then key up.
void tap(User32& user32, VirtualKey key);

// Left Shift down, tap, left Shift up: "(", ")" and "^" on a US layout.
void shiftedTap(User32& user32, VirtualKey key);

// "()" behind every function name: one Shift press held across both digits.
void 括号(User32& user32);

}  // namespace tovik
