// Which X keysym each virtual-key code stands for: the symbol its key carries on a US layout.
#pragma once

#include <X11/X.h>

#include <optional>
#include <vector>

#include "platform/user32.hpp"

namespace tovik::x11 {

// Where the keycode that sends a symbol comes from.
enum class KeySource : std::uint8_t {
    Layout,  // the key of the current keyboard map that carries the symbol
    Spare,   // a keycode of its own that gives the symbol whatever the lock states
};

struct KeyMeaning {
    KeySym symbol;
    KeySource source;
};

// Nothing for a code the keypad never sends.
std::optional<KeyMeaning> meaningOf(VirtualKey key);

// The symbols that need spare keycodes, in table order.
std::vector<KeySym> spareSymbols();

}  // namespace tovik::x11
