// The keymap model the keys are looked up in (platform/linux keymap_model), read from a
// libxkbcommon keymap: every key's symbols per layout and level, the levels no modifier and
// Shift alone give, its key type, and the keys' XKB names (their places on the keyboard).
#pragma once

#include <xkbcommon/xkbcommon.h>

#include "platform/linux/keymap_model.hpp"

namespace tovik::wayland {

desktop::KeymapModel modelOf(xkb_keymap* keymap);

}  // namespace tovik::wayland
