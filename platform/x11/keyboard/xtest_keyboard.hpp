// Key events on X11: each virtual-key code stands for the key Windows would press for it on the
// layout in use (keysym_table), found in the keyboard map and the active group, sent with
// XTest. Layout and group changes reach it as XKB events through handle().
#pragma once

#include <X11/Xlib.h>

#include "platform/linux/keysym_source.hpp"
#include "platform/x11/keyboard/keyboard_spares.hpp"
#include "platform/x11/keyboard/keysym_table.hpp"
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
    void flush() override { XFlush(display_); }

    // The symbol at the first level of the key XTest would press, which the desktop portal
    // finds on the same key: the number-row place for a shifted tap, the unshifted symbol of
    // the "+" key. Keypad digits and the decimal are their keypad symbols, which need no
    // spare keycode there.
    [[nodiscard]] std::uint32_t keysymFor(VirtualKey key) override;

    // Takes the XKB events that tell of a new keyboard map or another active group; false for
    // every other event.
    bool handle(const XEvent& event);

private:
    void keyEvent(VirtualKey key, bool down);
    // The key of the layout at the code's place or carrying its symbol; 0 where there is none.
    [[nodiscard]] KeyCode layoutKeyFor(const KeyMeaning& meaning) const;
    [[nodiscard]] KeyCode layoutKey(KeySym symbol) const;

    Display* display_;
    int xkbEvent_ = 0;
    Keymap layout_;
    int group_ = 0;
    SpareKeycodes spares_;
    bool bound_ = false;
};

}  // namespace tovik::x11
