// Key events on X11, sent with XTest. A keystroke whose US key events type its text in the
// active group goes out as those events, each code on the key keysym_table says; otherwise each
// character goes out on the key of the active group that types it with Shift or without, or
// on a spare keycode bound to it where no such key does (a Latin letter with a Cyrillic group
// active, "^" where only a dead key gives it). Layout and group changes reach it as XKB events
// through handle().
#pragma once

#include <X11/Xlib.h>

#include "platform/linux/keysym_source.hpp"
#include "platform/x11/keyboard/keyboard_spares.hpp"
#include "platform/x11/keyboard/layout_keys.hpp"
#include "toolkit/keyboard.hpp"

namespace tovik::x11 {

class XTestKeyboard final : public Keyboard, public desktop::KeysymSource {
public:
    // Throws std::runtime_error when the display has no XTest (or no XKB) extension.
    explicit XTestKeyboard(Display* display);
    ~XTestKeyboard() override = default;  // gives back every keycode it bound
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    // Binds the spare keycodes keypad digits need. Costs the window manager a keymap reload,
    // so the program calls it after its first paint; a key event binds on demand if not yet done.
    void bindKeypadKeys();

    // Each queues one key event, without a round trip, so that a click's events leave together
    // at the flush. A code the keypad never sends, or whose key the keyboard map lacks, sends
    // nothing.
    void press(VirtualKey key) override { keyEvent(key, true); }
    void release(VirtualKey key) override { keyEvent(key, false); }
    void type(const Keystroke& keystroke) override;
    void flush() override { XFlush(display_); }

    // The symbol at the first level of the key XTest would press for the code in the active
    // group, which a keyboard naming keys by symbol finds on the same key: the number-row place for
    // a shifted tap, the unshifted symbol of the "+" key. Keypad digits and the decimal are their
    // keypad symbols, which need no spare keycode there.
    [[nodiscard]] std::uint32_t keysymFor(VirtualKey key) override;
    // On the user's own keys, not on a spare keycode the keypad bound.
    [[nodiscard]] bool carries(std::uint32_t keysym) override {
        return layoutKey(static_cast<KeySym>(keysym)) != 0;
    }

    // Takes the XKB events that tell of a new keyboard map or another active group; false for
    // every other event.
    bool handle(const XEvent& event);

private:
    void refreshLayout();
    void keyEvent(VirtualKey key, bool down);
    [[nodiscard]] KeyCode keycodeFor(VirtualKey key);
    [[nodiscard]] KeyCode layoutKey(KeySym symbol) const;
    // Whether the US key types character in the active group.
    [[nodiscard]] bool typesInGroup(ShiftedKey usKey, char character);
    // The spare keycode that gives symbol, bound again where a keymap loaded since emptied it;
    // 0 where it has none.
    KeyCode spareFor(KeySym symbol);
    void tapKeycode(KeyCode keycode, bool shifted);

    Display* display_;
    int xkbEvent_ = 0;
    desktop::KeymapModel layout_;  // no keys where the server gave no map
    std::size_t group_ = 0;
    SpareKeycodes spares_;
    unsigned layoutChanges_ = 0;  // the spares' map changes layout_ was fetched after
    bool bound_ = false;
};

}  // namespace tovik::x11
