#include "platform/x11/keyboard/native_keyboard.hpp"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>

#include "platform/linux/keysym_table.hpp"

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

std::size_t activeGroup(Display* display) {
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    return state.group;
}

}  // namespace

// Watched before the first look, so no change falls between the two.
XTestKeyboard::XTestKeyboard(Display* display)
    : display_(display),
      xkbEvent_(watchKeyboard(display)),
      group_(activeGroup(display)),
      spares_(display) {
    refreshLayout();
}

// The user's keys as the server has them now, without the keypad's own keycodes: those are
// reached through the spares alone, which know what each gives now and which a click uses.
void XTestKeyboard::refreshLayout() {
    layout_ = fetchLayout(display_, spares_.keycodes());
    layoutChanges_ = spares_.mapChanges();
}

bool XTestKeyboard::handle(const XEvent& event) {
    if (event.type != xkbEvent_) return false;
    XkbEvent xkb{};
    xkb.core = event;
    switch (xkb.any.xkb_type) {
        case XkbStateNotify:
            group_ = static_cast<std::size_t>(xkb.state.group);
            bound_ = false;  // another group may lack other letters
            break;
        case XkbMapNotify:
        case XkbNewKeyboardNotify:
            // Spare keycodes the new map emptied are bound again at the next keypad key.
            if (const Keymap now = fetchKeymap(display_, XkbKeyTypesMask | XkbKeySymsMask)) {
                spares_.forgetChanged(now.get());
            }
            bound_ = false;
            refreshLayout();
            break;
        default: break;
    }
    return true;
}

// Latin letters the active group has on no key (Arabic, Cyrillic) go in the same keymap change
// as the keypad keys: each change costs the window manager a keymap reload, while which it may
// hold the pointer, and function names typed at speed would otherwise change the map click
// after click.
void XTestKeyboard::bindKeypadKeys() {
    if (bound_) return;
    bound_ = true;
    std::vector<KeySym> missingLetters;
    for (KeySym letter = XK_a; letter <= XK_z; ++letter) {
        if (!desktop::keyTyping(layout_, static_cast<desktop::Keysym>(letter), group_)) {
            missingLetters.push_back(letter);
        }
    }
    spares_.bind(desktop::spareSymbols(), missingLetters);
}

KeyCode XTestKeyboard::layoutKey(KeySym symbol) const {
    const auto keycode =
        desktop::keyCarrying(layout_, static_cast<desktop::Keysym>(symbol), group_);
    return static_cast<KeyCode>(keycode.value_or(0));
}

KeyCode XTestKeyboard::keycodeFor(VirtualKey key) {
    const auto meaning = desktop::meaningOf(key);
    if (!meaning) return 0;
    KeyCode keycode = 0;
    switch (meaning->source) {
        case desktop::KeySource::Spare:
            bindKeypadKeys();
            keycode = spareFor(meaning->symbol);
            break;
        case desktop::KeySource::Position:
            keycode =
                static_cast<KeyCode>(desktop::keyNamed(layout_, meaning->position).value_or(0));
            break;
        case desktop::KeySource::Layout: break;
    }
    // Where the map has no such place or spare, the key carrying the symbol stands in.
    return keycode != 0 ? keycode : layoutKey(meaning->symbol);
}

KeyCode XTestKeyboard::spareFor(KeySym symbol) {
    // A keyboard map loaded since (setxkbmap, a desktop's layout switch) empties the spare
    // keycodes. Xlib's copy of the map tells without a round trip; when that copy is merely
    // behind, binding again finds the keycodes still bound and changes nothing.
    if (const auto key = spares_.keyTyping(symbol);
        key && XkbKeycodeToKeysym(display_, key->keycode, 0, key->shifted ? 1 : 0) != symbol) {
        spares_.rebind(desktop::spareSymbols());
    }
    const auto key = spares_.keyTyping(symbol);
    return key ? key->keycode : 0;
}

std::uint32_t XTestKeyboard::keysymFor(VirtualKey key) {
    const auto meaning = desktop::meaningOf(key);
    if (!meaning) return 0;
    if (meaning->source == desktop::KeySource::Spare) return meaning->symbol;
    const KeyCode keycode = keycodeFor(key);
    if (keycode == 0) return 0;
    return desktop::symbolAt(layout_, keycode, group_, false);
}

void XTestKeyboard::keyEvent(VirtualKey key, bool down) {
    const KeyCode keycode = keycodeFor(key);
    if (keycode == 0) return;
    // A keypad digit on the second level of a spare keycode (where too few were free for the
    // first) goes out inside Shift.
    const auto meaning = desktop::meaningOf(key);
    const auto spare = meaning && meaning->source == desktop::KeySource::Spare
                           ? spares_.keyTyping(meaning->symbol)
                           : std::nullopt;
    const KeyCode shift =
        spare && spare->keycode == keycode && spare->shifted ? keycodeFor(vk::LShift) : 0;
    if (down && shift != 0) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    XTestFakeKeyEvent(display_, keycode, down ? True : False, CurrentTime);
    if (!down && shift != 0) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
}

bool XTestKeyboard::typesInGroup(ShiftedKey usKey, char character) {
    const auto meaning = desktop::meaningOf(usKey.key);
    // Spare keycodes give their symbol whatever the group; the keypad's "*" and "+", Enter and
    // Backspace are the same keys on every layout.
    if (!meaning || meaning->source == desktop::KeySource::Spare ||
        meaning->symbol == XK_KP_Multiply || meaning->symbol == XK_KP_Add ||
        meaning->symbol == XK_Return || meaning->symbol == XK_BackSpace) {
        return true;
    }
    const KeyCode keycode = keycodeFor(usKey.key);
    return keycode != 0 && desktop::symbolAt(layout_, keycode, group_, usKey.shifted) ==
                               static_cast<unsigned char>(character);
}

void XTestKeyboard::tapKeycode(KeyCode keycode, bool shifted) {
    const KeyCode shift = shifted ? keycodeFor(vk::LShift) : 0;
    if (shift != 0) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    XTestFakeKeyEvent(display_, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display_, keycode, False, CurrentTime);
    if (shift != 0) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
}

// Printable ASCII characters are their own keysyms.
void XTestKeyboard::type(const Keystroke& keystroke) {
    bindKeypadKeys();
    if (spares_.mapChanges() != layoutChanges_) refreshLayout();
    const std::vector<ShiftedKey> usKeys = usKeysOf(keystroke);
    const std::string_view text = keystroke.text;
    // Events that type no character (or not one per key) have nothing to adapt.
    bool usEventsType = true;
    for (std::size_t i = 0; i < text.size() && usKeys.size() == text.size() && usEventsType; ++i) {
        usEventsType = typesInGroup(usKeys[i], text[i]);
    }
    if (usEventsType) {
        sendUsEvents(keystroke);
        return;
    }
    // The characters no key of the group types get spare keycodes first, in one keymap change.
    std::vector<KeySym> spareCharacters;
    for (const char character : text) {
        const auto symbol = static_cast<desktop::Keysym>(static_cast<unsigned char>(character));
        if (!desktop::keyTyping(layout_, symbol, group_)) spareCharacters.push_back(symbol);
    }
    if (!spareCharacters.empty()) spares_.bindCharacters(spareCharacters);
    for (const char character : text) {
        const auto symbol = static_cast<desktop::Keysym>(static_cast<unsigned char>(character));
        if (const auto key = desktop::keyTyping(layout_, symbol, group_)) {
            tapKeycode(static_cast<KeyCode>(key->keycode), key->shifted);
        } else if (const auto spare = spares_.keyTyping(symbol)) {
            tapKeycode(spare->keycode, spare->shifted);
        }
    }
}

}  // namespace tovik::x11
