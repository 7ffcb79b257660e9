#include "platform/x11/keyboard/xtest_keyboard.hpp"

#include <X11/extensions/XTest.h>

#include <stdexcept>

#include "platform/x11/keyboard/keysym_table.hpp"

namespace tovik::x11 {
namespace {

// The event base of XKB.
int requireExtensions(Display* display) {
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
    return event;
}

// Keymap loads and group switches, from now on; gives the event base of XKB.
int watchKeyboard(Display* display) {
    const int xkbEvent = requireExtensions(display);
    constexpr unsigned long kMaps = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
    XkbSelectEvents(display, XkbUseCoreKbd, kMaps, kMaps);
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask,
                          XkbGroupStateMask);
    return xkbEvent;
}

int activeGroup(Display* display) {
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    return state.group;
}

}  // namespace

// Watched before the first look, so no change falls between the two.
XTestKeyboard::XTestKeyboard(Display* display)
    : display_(display),
      xkbEvent_(watchKeyboard(display)),
      layout_(fetchLayout(display)),
      group_(activeGroup(display)),
      spares_(display) {}

bool XTestKeyboard::handle(const XEvent& event) {
    if (event.type != xkbEvent_) return false;
    XkbEvent xkb{};
    xkb.core = event;
    switch (xkb.any.xkb_type) {
        case XkbStateNotify: group_ = xkb.state.group; break;
        case XkbMapNotify:
        case XkbNewKeyboardNotify: layout_ = fetchLayout(display_); break;
        default: break;
    }
    return true;
}

void XTestKeyboard::bindKeypadKeys() {
    if (bound_) return;
    bound_ = true;
    spares_.bind(spareSymbols());
}

KeyCode XTestKeyboard::layoutKey(KeySym symbol) const {
    return layout_ ? keyCarrying(layout_.get(), symbol, group_) : 0;
}

KeyCode XTestKeyboard::layoutKeyFor(const KeyMeaning& meaning) const {
    KeyCode keycode = 0;
    if (meaning.source == KeySource::Position && layout_) {
        keycode = keyNamed(layout_.get(), meaning.position);
    }
    // Where the map has no such place, the key carrying the symbol stands in.
    return keycode != 0 ? keycode : layoutKey(meaning.symbol);
}

std::uint32_t XTestKeyboard::keysymFor(VirtualKey key) {
    const auto meaning = meaningOf(key);
    if (!meaning) return 0;
    if (meaning->source == KeySource::Spare) return meaning->symbol;
    const KeyCode keycode = layoutKeyFor(*meaning);
    if (keycode == 0 || !layout_) return 0;
    const int groups = XkbKeyNumGroups(layout_.get(), keycode);
    if (groups == 0) return 0;
    // A key with fewer groups wraps the group, as the server does.
    return XkbKeySymEntry(layout_.get(), keycode, 0, group_ % groups);
}

void XTestKeyboard::keyEvent(VirtualKey key, bool down) {
    const auto meaning = meaningOf(key);
    if (!meaning) return;
    KeyCode keycode = 0;
    switch (meaning->source) {
        case KeySource::Spare:
            bindKeypadKeys();
            keycode = spares_.keycodeFor(meaning->symbol);
            // A keyboard map loaded since (setxkbmap, a desktop's layout switch) empties the
            // spare keycodes. Xlib's copy of the map tells without a round trip; when that copy
            // is merely behind, binding again finds the keycodes still bound and changes nothing.
            if (keycode != 0 && XkbKeycodeToKeysym(display_, keycode, 0, 0) != meaning->symbol) {
                spares_.rebind(spareSymbols());
                keycode = spares_.keycodeFor(meaning->symbol);
            }
            break;
        case KeySource::Position:
        case KeySource::Layout: break;
    }
    // Where there is no spare, the layout's key.
    if (keycode == 0) keycode = layoutKeyFor(*meaning);
    if (keycode == 0) return;
    XTestFakeKeyEvent(display_, keycode, down ? True : False, CurrentTime);
}

}  // namespace tovik::x11
