// Key events on X11: each virtual-key code stands for the key Windows would press for it on the
// layout in use (keysym_table), found in the keyboard map and the active group, sent with
// XTest. Layout and group changes reach it as XKB events through handle().
#pragma once

#include <X11/Xlib.h>

#include "platform/user32.hpp"
#include "platform/x11/keyboard_spares.hpp"
#include "platform/x11/layout_keys.hpp"

namespace tovik::x11 {

class XTestKeyboard {
public:
    // Throws std::runtime_error when the display has no XTest (or no XKB) extension.
    explicit XTestKeyboard(Display* display);
    ~XTestKeyboard() = default;  // gives back every keycode it bound
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    // Binds the spare keycodes keypad digits need. Costs the window manager a keymap reload,
    // so the program calls it after its first paint; keyEvent binds on demand if not yet done.
    void bindKeypadKeys();

    // Queues one key event; it goes out with the caller's next XFlush (no round trip here, so
    // a click's events leave together). A code the keypad never sends, or whose key the
    // keyboard map lacks, sends nothing.
    void keyEvent(VirtualKey key, bool down);

    // Takes the XKB events that tell of a new keyboard map or another active group; false for
    // every other event.
    bool handle(const XEvent& event);

private:
    [[nodiscard]] KeyCode layoutKey(KeySym symbol) const;

    Display* display_;
    int xkbEvent_ = 0;
    Keymap layout_;
    int group_ = 0;
    SpareKeycodes spares_;
    bool bound_ = false;
};

}  // namespace tovik::x11
