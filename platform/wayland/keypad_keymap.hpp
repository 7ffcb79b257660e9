// The keymap the program's virtual keyboard uploads: the seat's own (or, where the seat has no
// keyboard, the default one) with keys of its own for the symbols that must type the same
// whatever the lock states, and the key each virtual-key code presses in it, chosen by the same
// rules as on X11 (platform/x11 keysym_table).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/wayland/xkb_handles.hpp"
#include "toolkit/virtual_keys.hpp"

namespace tovik::wayland {

class KeypadKeymap {
public:
    // From the seat keyboard's keymap text (XKB text format); empty: the default keymap (the
    // XKB_DEFAULT_* variables, else the system's rules). Nothing when that text does not
    // compile. Where no keycode is free or the keymap with the spare keys does not compile, it
    // says once on stderr that keypad digits then need NumLock, and the layout's own keys stand
    // in.
    static std::optional<KeypadKeymap> build(xkb_context* context, std::string_view seatKeymap);

    // The keymap as uploaded (XKB text format).
    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] xkb_keymap* keymap() const { return keymap_.get(); }

    // The XKB keycode key presses; XKB_KEYCODE_INVALID for a code the keypad never sends or
    // whose key the keymap lacks.
    [[nodiscard]] xkb_keycode_t keycodeFor(VirtualKey key) const { return keycodes_[key]; }

    // Whether a keymap the seat announced needs a new build: not when it is the one this was
    // built from, nor one of the program's own (the compositor hands the seat the keymap of
    // whichever keyboard typed last, the program's too).
    [[nodiscard]] bool outdatedBy(xkb_context* context, std::string_view seatKeymap) const;

private:
    KeypadKeymap(XkbKeymap keymap, std::string text, std::string source);

    XkbKeymap keymap_;
    std::string text_;
    std::string source_;  // the keymap it was built from, as libxkbcommon writes it
    std::array<xkb_keycode_t, 256> keycodes_{};
};

}  // namespace tovik::wayland
