/*
 * Feeds each key to an xkb state and hands back the resulting modifiers only when they differ from
 * the last ones.
 */
#include "platform/wayland/keyboard/key_modifiers.hpp"

namespace tovik::wayland {

std::optional<Modifiers> KeyModifiers::keyChanged(xkb_keycode_t key, bool down) {
    xkb_state* state = state_.get();
    xkb_state_update_key(state, key, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    const Modifiers now{xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
                        xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
                        xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
                        xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE)};
    // With nothing latched, a plain letter returns nothing, while Shift changes depressed going
    // down and again coming up.
    if (now == current_) return std::nullopt;
    current_ = now;
    return now;
}

}  // namespace tovik::wayland
