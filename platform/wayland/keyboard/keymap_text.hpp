// The text of the keymap the program's virtual keyboard uploads: the seat's own (or, where the
// seat has no keyboard, the default one) with keys of the program's own for the symbols that
// must type the same whatever the lock states and for every character the keypad types that
// its first layout gives neither with Shift nor without (Latin letters where that layout is
// Cyrillic or Arabic, "^" where only a dead key gives it).
#pragma once

#include <string>
#include <string_view>

#include "platform/wayland/keyboard/xkb_handles.hpp"

namespace tovik::wayland {

// The keymap of XKB text (the seat's comes with a terminating NUL); empty: the default keymap
// (the XKB_DEFAULT_* variables, else the system's rules). Null where it does not compile.
XkbKeymap compileKeymap(xkb_context* context, std::string_view text);

// The keymap as libxkbcommon writes it.
std::string keymapText(xkb_keymap* keymap);

// text (keymap's) with every spare symbol no key gives alone on a keycode of its own (an empty
// one, else one of the seat's that no code the keypad sends presses and that changes no
// modifier), and then as many of characters as the first layout gives neither with Shift nor
// without; it says once on stderr where some are left without. Empty when no keycode is left
// for a spare symbol.
std::string withOwnKeys(xkb_keymap* keymap, std::string text, std::string_view characters);

// Whether some key of the keymap gives each spare symbol alone.
bool hasAllSpares(xkb_keymap* keymap);

}  // namespace tovik::wayland
