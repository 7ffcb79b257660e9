// The keyboard map as the keyboard looks its keys up: every key's symbols per group and level,
// and the keys' XKB names (their places on the keyboard).
#pragma once

#include <X11/XKBlib.h>

#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace tovik::x11 {

struct KeymapDeleter {
    void operator()(XkbDescPtr keymap) const { XkbFreeKeyboard(keymap, 0, True); }
};
using Keymap = std::unique_ptr<XkbDescRec, KeymapDeleter>;

// The server's current map (one round trip), with the parts XkbGetMap's mask names.
Keymap fetchKeymap(Display* display, unsigned components);

// The map with key names too, as keyCarrying and keyNamed need it; the keycodes of skip (the
// program's own) as if they had no symbols, so that only the user's keys are found in it.
Keymap fetchLayout(Display* display, std::span<const KeyCode> skip);

// The key that carries symbol in the given (effective) group, at the lowest level any key has
// it; where no key has it in that group, in any group. 0 when no key carries it.
KeyCode keyCarrying(XkbDescPtr keymap, KeySym symbol, int group);

// The key with that XKB name ("AE10"), or 0 when the map names none so.
KeyCode keyNamed(XkbDescPtr keymap, std::string_view name);

// A key and whether Shift goes with it.
struct ShiftedKeycode {
    KeyCode keycode;
    bool shifted;
};

// What the key gives in the (effective) group with Shift or without and nothing else held, as
// its key type says; NoSymbol where it has nothing there.
KeySym symbolAt(XkbDescPtr keymap, KeyCode keycode, int group, bool shifted);

// The key that gives symbol in the group with Shift or without, the unshifted first; nothing
// where the group has it only at another level or not at all.
std::optional<ShiftedKeycode> keyTyping(XkbDescPtr keymap, KeySym symbol, int group);

}  // namespace tovik::x11
