// The modifier state the program's virtual keyboard reports: the compositor takes a virtual
// keyboard's modifiers from its own modifiers requests, not from the keys it presses, so the
// keyboard follows its keys through libxkbcommon and tells each change.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/wayland/keyboard/xkb_handles.hpp"

namespace tovik::wayland {

struct Modifiers {
    std::uint32_t depressed = 0, latched = 0, locked = 0, group = 0;
    friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

class KeyModifiers {
public:
    explicit KeyModifiers(xkb_keymap* keymap) : state_(xkb_state_new(keymap)) {}

    // The modifiers as the keys sent so far left them.
    [[nodiscard]] const Modifiers& current() const { return current_; }
    // The key went down or up; the new modifiers when that changed them.
    std::optional<Modifiers> keyChanged(xkb_keycode_t key, bool down);

private:
    XkbState state_;
    Modifiers current_;
};

}  // namespace tovik::wayland
