// The keyboard map as the keyboard looks its keys up: every key's symbols per group and level,
// and the keys' XKB names (their places on the keyboard).
#pragma once

#include <X11/XKBlib.h>

#include <memory>
#include <string_view>

namespace tovik::x11 {

struct KeymapDeleter {
    void operator()(XkbDescPtr keymap) const { XkbFreeKeyboard(keymap, 0, True); }
};
using Keymap = std::unique_ptr<XkbDescRec, KeymapDeleter>;

// The server's current map (one round trip), with the parts XkbGetMap's mask names.
Keymap fetchKeymap(Display* display, unsigned components);

// The map with key names too, as keyCarrying and keyNamed need it.
Keymap fetchLayout(Display* display);

// The key that carries symbol in the given (effective) group, at the lowest level any key has
// it; where no key has it in that group, in any group. 0 when no key carries it.
KeyCode keyCarrying(XkbDescPtr keymap, KeySym symbol, int group);

// The key with that XKB name ("AE10"), or 0 when the map names none so.
KeyCode keyNamed(XkbDescPtr keymap, std::string_view name);

}  // namespace tovik::x11
