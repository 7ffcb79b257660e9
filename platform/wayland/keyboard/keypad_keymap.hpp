// The keymap the program's virtual keyboard uploads (keymap_text: the seat's with keys of the
// program's own) and the keys it presses there, as the Linux key planner chooses them in its
// first layout with no lock: the keypad's keyboard has lock states of its own, which it never
// locks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/key_planner.hpp"
#include "platform/wayland/keyboard/xkb_handles.hpp"
#include "toolkit/keyboard.hpp"

namespace tovik::wayland {

struct KeycodeEvent {
    xkb_keycode_t keycode;
    bool down;
    friend bool operator==(const KeycodeEvent&, const KeycodeEvent&) = default;
};

class KeypadKeymap {
public:
    // From the seat keyboard's keymap text (XKB text format); empty: the default keymap (the
    // XKB_DEFAULT_* variables, else the system's rules). Nothing when that text does not
    // compile. Where no keycode is free or the keymap with the spare keys does not compile, it
    // says once on stderr that keypad digits then need NumLock, and the layout's own keys stand
    // in.
    // Of characters (what the keypad types), those its first layout lacks get keys of their
    // own as far as keycodes are free; it says once on stderr where some are left without.
    static std::optional<KeypadKeymap> build(xkb_context* context, std::string_view seatKeymap,
                                             std::string_view characters);

    // The keymap as uploaded (XKB text format).
    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] xkb_keymap* keymap() const { return keymap_.get(); }

    // The XKB keycode key presses; XKB_KEYCODE_INVALID for a code the keypad never sends or
    // whose key the keymap lacks.
    [[nodiscard]] xkb_keycode_t keycodeFor(VirtualKey key) const;

    // The key events that type the keystroke's text in the first layout (KeyPlanner::plan);
    // nothing for a character without a key.
    [[nodiscard]] std::vector<KeycodeEvent> eventsFor(const Keystroke& keystroke) const;

    // Whether a keymap the seat announced is this one, as the compositor hands it back.
    [[nodiscard]] bool isOwn(xkb_context* context, std::string_view seatKeymap) const;

    // Whether a keymap the seat announced needs a new build: not when it is the one this was
    // built from, nor one of the program's own (the compositor hands the seat the keymap of
    // whichever keyboard typed last, the program's too).
    [[nodiscard]] bool outdatedBy(xkb_context* context, std::string_view seatKeymap) const;

private:
    KeypadKeymap(XkbKeymap keymap, std::string text, std::string source);

    XkbKeymap keymap_;
    std::string text_;
    std::string source_;  // the keymap it was built from, as libxkbcommon writes it
    desktop::KeyPlanner planner_;
};

}  // namespace tovik::wayland
