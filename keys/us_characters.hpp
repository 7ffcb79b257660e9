// What the codes the keypad sends type on a US layout: the text each step of a key is meant to
// type, on every layout.
#pragma once

#include "toolkit/virtual_keys.hpp"

namespace tovik {

// The character code gives on a US layout, with or without Shift; '\r' for Enter, '\b' for
// Backspace; 0 for a code that types no character.
char usCharacter(VirtualKey key, bool shifted);

}  // namespace tovik
