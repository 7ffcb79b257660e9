#include "platform/x11/xtest_keyboard.hpp"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

#include "platform/x11/keysym_table.hpp"

namespace tovik::x11 {
namespace {

void requireExtensions(Display* display) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        throw std::runtime_error(
            "the X display has no XTest extension, so the keypad could not type anything");
    }
    int opcode = 0;
    major = XkbMajorVersion;
    minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) {
        throw std::runtime_error(
            "the X display has no XKB extension, so the keypad could not type keypad digits");
    }
}

}  // namespace

XTestKeyboard::XTestKeyboard(Display* display) : display_(display), spares_(display) {
    requireExtensions(display);
}

void XTestKeyboard::bindKeypadKeys() {
    if (bound_) return;
    bound_ = true;
    spares_.bind(spareSymbols());
}

void XTestKeyboard::keyEvent(VirtualKey key, bool down) {
    const auto meaning = meaningOf(key);
    if (!meaning) return;
    KeyCode keycode = 0;
    if (meaning->source == KeySource::Spare) {
        bindKeypadKeys();
        keycode = spares_.keycodeFor(meaning->symbol);
        // A keyboard map loaded since (setxkbmap, a desktop's layout switch) empties the spare
        // keycodes. Xlib's copy of the map tells without a round trip; when that copy is merely
        // behind, binding again finds the keycodes still bound and changes nothing.
        if (keycode != 0 && XkbKeycodeToKeysym(display_, keycode, 0, 0) != meaning->symbol) {
            spares_.rebind(spareSymbols());
            keycode = spares_.keycodeFor(meaning->symbol);
        }
    }
    // Xlib keeps its copy of the keyboard map current, so this follows layout changes; no
    // modifier is added or dropped to adapt to a layout, as on Windows.
    if (keycode == 0) keycode = XKeysymToKeycode(display_, meaning->symbol);
    if (keycode == 0) return;
    XTestFakeKeyEvent(display_, keycode, down ? True : False, CurrentTime);
}

}  // namespace tovik::x11
