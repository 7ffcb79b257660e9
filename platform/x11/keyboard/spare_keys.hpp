// What a spare keycode of a keypad looks like in a keyboard map, read and written without a
// display: one group of one level, or of two where Shift gives the second (the keypad presses
// Shift itself for it), each level a symbol keypads bind, and no modifier on the key. Anything
// else at a keycode is a key of the layout, whatever a record on the root window says.
#pragma once

#include <X11/XKBlib.h>

#include <span>
#include <vector>

namespace tovik::x11 {

// The most symbols one spare keycode carries.
constexpr std::size_t kSpareLevels = 2;

// The symbols keypads bind to spare keycodes: the keypad digits and decimal, and the printable
// ASCII characters but space.
[[nodiscard]] bool bindableSymbol(KeySym symbol);

// The keycode's symbols level by level where it is bound as a keypad binds its spares; empty
// for any other keycode (a key of the layout, an empty one).
[[nodiscard]] std::vector<KeySym> spareLevels(XkbDescPtr keymap, int keycode);

// No symbols and no modifier.
[[nodiscard]] bool isEmptyKeycode(XkbDescPtr keymap, int keycode);

// Binds keycode in keymap (a copy, sent with XkbChangeMap) to levels, one or two symbols;
// empties it for none.
void setSpareLevels(XkbDescPtr keymap, int keycode, std::span<const KeySym> levels);

}  // namespace tovik::x11
