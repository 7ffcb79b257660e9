// The keymap the program's virtual keyboard uploads: the seat's own (or, where the seat has no
// keyboard, the default one) with keys of its own for the symbols that must type the same
// whatever the lock states and for every character the keypad types that its first layout
// gives neither with Shift nor without (Latin letters where that layout is Cyrillic or Arabic, "^"
// where only a dead key gives it), and the key each virtual-key code presses in it, chosen by
// the same rules as on X11 (platform/linux keysym_table, keymap_model). The keypad types in the
// first layout only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/keymap_model.hpp"
#include "platform/wayland/keyboard/xkb_handles.hpp"
#include "toolkit/keyboard.hpp"

namespace tovik::wayland {

// The key each virtual-key code presses, by code.
using KeysOfCodes = std::array<xkb_keycode_t, 256>;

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
    [[nodiscard]] xkb_keycode_t keycodeFor(VirtualKey key) const { return keycodes_[key]; }

    // The key events that type the keystroke's text in the first layout: its US events' keys
    // where they type it there, else each character on the key that types it with Shift or
    // without (the left Shift pressed around it); nothing for a character without a key.
    [[nodiscard]] std::vector<KeycodeEvent> eventsFor(const Keystroke& keystroke) const;

    // The key of the first layout that types character with Shift or without, the unshifted
    // first: every character the keymap was built for has one, as far as keycodes were free.
    [[nodiscard]] std::optional<desktop::ShiftedKeycode> keyTyping(char character) const;
    // Whether the key a virtual-key code presses types character there, with Shift or without.
    [[nodiscard]] bool types(VirtualKey key, bool shifted, char character) const;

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
    std::string source_;           // the keymap it was built from, as libxkbcommon writes it
    desktop::KeymapModel layout_;  // the keymap's, the keys are looked up in
    KeysOfCodes keycodes_{};
};

}  // namespace tovik::wayland
