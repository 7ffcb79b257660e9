// A keyboard map as both Linux keyboards look their keys up in it, whichever library read it
// (Xlib's XKB on X11, libxkbcommon on Wayland): per keycode its XKB name and, per group, each
// level's keysyms, the levels no modifier and Shift alone give, and the key type that picks
// the level from the modifiers held and locked. The lookups over it are the one rule for
// which key a symbol, a character or a place is.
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

// X11's real modifiers, as both libraries number them.
using ModifierMask = std::uint32_t;
inline constexpr ModifierMask kShiftMask = 1U << 0;
inline constexpr ModifierMask kLockMask = 1U << 1;

// How a key type picks a level: the modifiers it looks at, and the level each combination of
// them gives; any other combination gives the first level.
struct KeyType {
    struct Entry {
        ModifierMask modifiers;
        std::size_t level;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    ModifierMask modifiers = 0;
    std::vector<Entry> entries;
    friend bool operator==(const KeyType&, const KeyType&) = default;
};

struct KeymapModel {
    std::vector<KeymapKey> keys;  // in keycode order, each keycode once
    // Per key, in the order of keys, its type in each group. A map without them (one built
    // from levels alone) gives the plain and Shift levels whatever is locked.
    std::vector<std::vector<KeyType>> types{};
    friend bool operator==(const KeymapModel&, const KeymapModel&) = default;
};

// The state keys are looked up in: the active group and the modifiers locked (Caps Lock,
// NumLock, a level lock).
struct KeyState {
    std::size_t group = 0;
    ModifierMask locked = 0;
};

// The key that carries symbol in group (a key with fewer groups wraps the group, as the server
// does), at the lowest level any key has it there; where no key has it in that group, in any
// group. Nothing when no key carries it.
std::optional<Keycode> keyCarrying(const KeymapModel& map, Keysym symbol, std::size_t group);

// The key with that XKB name ("AE10"); nothing where the map names none so.
std::optional<Keycode> keyNamed(const KeymapModel& map, std::string_view name);

// What the key types in the state's group (wrapped as above) with Shift or without and the
// state's locks, as its key type says: a Caps Lock the type does not look at makes a letter
// upper case, as receivers do. 0 (NoSymbol) where it gives no single keysym there.
Keysym symbolAt(const KeymapModel& map, Keycode keycode, const KeyState& state, bool shifted);

// The key that gives symbol alone, at every level of every group; nothing where none does.
std::optional<Keycode> keyGivingOnly(const KeymapModel& map, Keysym symbol);

// A key and whether Shift goes with it.
struct ShiftedKeycode {
    Keycode keycode;
    bool shifted;
};

// The key that types symbol in the state (symbolAt) with Shift or without, the unshifted
// first; nothing where the group has it only at another level or not at all.
std::optional<ShiftedKeycode> keyTyping(const KeymapModel& map, Keysym symbol,
                                        const KeyState& state);

}  // namespace tovik::desktop
