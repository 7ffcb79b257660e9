// The server's keyboard map, and the keymap model the keys are looked up in (platform/linux
// keymap_model) read from it: every key's symbols per group and level, its key type and the
// levels that type gives, and the keys' XKB names (their places on the keyboard).
#pragma once

#include <X11/XKBlib.h>

#include <memory>
#include <span>

#include "platform/linux/keymap_model.hpp"

namespace tovik::x11 {

struct KeymapDeleter {
    void operator()(XkbDescPtr keymap) const { XkbFreeKeyboard(keymap, 0, True); }
};
using Keymap = std::unique_ptr<XkbDescRec, KeymapDeleter>;

// The server's current map (one round trip), with the parts XkbGetMap's mask names.
Keymap fetchKeymap(Display* display, unsigned components);

// The model of a map with key types and symbols (and key names, where it has them); the
// keycodes of skip (the program's own) as if they had no symbols, so that only the user's keys
// are found in it.
desktop::KeymapModel modelOf(XkbDescPtr keymap, std::span<const KeyCode> skip);

// Whether the model shows any of keycodes with symbols.
bool showsAny(const desktop::KeymapModel& model, std::span<const KeyCode> keycodes);

// The model with the symbols of keycodes (the program's own, as modelOf's skip) dropped.
desktop::KeymapModel without(desktop::KeymapModel model, std::span<const KeyCode> keycodes);

// The model (above) of keymap, a copy of the server's map with key types and symbols, once the
// key names are read into it (a round trip).
desktop::KeymapModel layoutOf(Display* display, XkbDescPtr keymap, std::span<const KeyCode> skip);

}  // namespace tovik::x11
