// Which key of the keyboard map each virtual-key code stands for, as Windows would choose it for
// the layout in use as far as the keymap tells (docs/design/x11.md gives the rule per code).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/virtual_keys.hpp"

namespace tovik::desktop {

// A keysym as X11 and libxkbcommon number it (X11's keysymdef.h, xkbcommon-keysyms.h).
using Keysym = std::uint32_t;

// Where the keycode that sends a code comes from.
enum class KeySource : std::uint8_t {
    Layout,    // the key of the current layout that carries the symbol
    Position,  // the key at a place of the keyboard (an XKB key name), whatever it carries there
    Spare,     // a keycode of its own that gives the symbol whatever the lock states
};

struct KeyMeaning {
    Keysym symbol;  // for Position: what the US layout has there, used where the map has no names
    KeySource source;
    std::string position;  // the XKB key name ("AE10") for Position, else empty
};

// Nothing for a code the keypad never sends.
std::optional<KeyMeaning> meaningOf(VirtualKey key);

// The symbols that need spare keycodes, in table order.
std::vector<Keysym> spareSymbols();

}  // namespace tovik::desktop
