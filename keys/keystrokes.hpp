// The three ways a key's sequence is built from key events: each is one keystroke, the text
// it types (what the events type on a US layout) with those events.
#pragma once

#include "toolkit/keyboard.hpp"

namespace tovik {

// Key down then key up.
void tap(Keyboard& keyboard, VirtualKey key);

// Left Shift down, tap, left Shift up: "(", ")" and "^" on a US layout.
void shiftedTap(Keyboard& keyboard, VirtualKey key);

// "()" behind every function name: one Shift press held across both digits.
void 括号(Keyboard& keyboard);

}  // namespace tovik
