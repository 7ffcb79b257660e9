// A keyboard map as both Linux keyboards look their keys up in it, whichever library read it
// (Xlib's XKB on X11, libxkbcommon on Wayland): per keycode its XKB name and, per group, each
// level's keysyms and the levels no modifier and Shift alone give. The lookups over it are
// the one rule for which key a symbol, a character or a place is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/keysym_table.hpp"

namespace tovik::desktop {

// An XKB keycode (8 to 255 on X11).
using Keycode = std::uint32_t;

// One group of a key (a layout, in libxkbcommon's words), as its key type makes it.
struct KeyGroup {
    std::vector<std::vector<Keysym>> levels;  // each level's keysyms, the first level first
    std::size_t plainLevel = 0;               // the level the key gives with no modifier
    std::size_t shiftLevel = 0;  // with Shift alone: the first level where the type ignores Shift
    friend bool operator==(const KeyGroup&, const KeyGroup&) = default;
};

struct KeymapKey {
    Keycode keycode = 0;
    std::string name;  // the key's place on the keyboard ("AE10"); empty where the map has none
    std::vector<KeyGroup> groups;  // none: the keycode has no symbols
    friend bool operator==(const KeymapKey&, const KeymapKey&) = default;
};

struct KeymapModel {
    std::vector<KeymapKey> keys;  // in keycode order, each keycode once
};

// The key that carries symbol in group (a key with fewer groups wraps the group, as the server
// does), at the lowest level any key has it there; where no key has it in that group, in any
// group. Nothing when no key carries it.
std::optional<Keycode> keyCarrying(const KeymapModel& map, Keysym symbol, std::size_t group);

// The key with that XKB name ("AE10"); nothing where the map names none so.
std::optional<Keycode> keyNamed(const KeymapModel& map, std::string_view name);

// What the key gives in group (wrapped as above) with Shift or without and nothing else held,
// as its key type says; 0 (NoSymbol) where it gives no single keysym there.
Keysym symbolAt(const KeymapModel& map, Keycode keycode, std::size_t group, bool shifted);

// A key and whether Shift goes with it.
struct ShiftedKeycode {
    Keycode keycode;
    bool shifted;
};

// The key that gives symbol in group with Shift or without, the unshifted first; nothing
// where the group has it only at another level or not at all.
std::optional<ShiftedKeycode> keyTyping(const KeymapModel& map, Keysym symbol, std::size_t group);

}  // namespace tovik::desktop
