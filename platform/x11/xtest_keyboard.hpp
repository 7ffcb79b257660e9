// Key events on X11: a virtual-key code stands for the key that carries the symbol it names
// on a US layout, found in the current keyboard map and sent with XTest.
#pragma once

#include <X11/Xlib.h>

#include "platform/user32.hpp"
#include "platform/x11/keyboard_spares.hpp"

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

    // Queues one key event; it goes out with the caller's next XFlush. A code the keypad never
    // sends, or whose symbol the keyboard map lacks, sends nothing.
    void keyEvent(VirtualKey key, bool down);

private:
    Display* display_;
    SpareKeycodes spares_;
    bool bound_ = false;
};

}  // namespace tovik::x11
