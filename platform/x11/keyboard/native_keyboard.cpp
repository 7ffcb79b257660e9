#include "platform/x11/keyboard/native_keyboard.hpp"

#include <X11/extensions/XTest.h>

#include <stdexcept>
#include <utility>
#include <vector>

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

// Keymap loads, group switches and lock changes, from now on; gives the event base of XKB.
int watchKeyboard(Display* display) {
    const int xkbEvent = requireExtensions(display);
    constexpr unsigned long kMaps = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
    XkbSelectEvents(display, XkbUseCoreKbd, kMaps, kMaps);
    constexpr unsigned long kState = XkbGroupStateMask | XkbModifierLockMask;
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, kState, kState);
    return xkbEvent;
}

desktop::KeyState keyState(Display* display) {
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    return {state.group, state.locked_mods};
}

}  // namespace

// Watched before the first look, so no change falls between the two.
XTestKeyboard::XTestKeyboard(Display* display)
    : display_(display), xkbEvent_(watchKeyboard(display)), spares_(display) {}

desktop::KeyPlanner& XTestKeyboard::planner() {
    if (!stateRead_) {
        stateRead_ = true;
        planner_ = desktop::KeyPlanner(planner_.map(), keyState(display_));
    }
    if (!layoutCurrent_) refreshLayout();
    return planner_;
}

// The user's keys as the server has them now, without the keypad's own keycodes: those are
// reached through the spares alone, which know what each gives now and which a click uses.
// One copy of the map serves both: the spares a new map emptied are forgotten (bound again at
// the next keypad key), and the rest of it is the model.
void XTestKeyboard::refreshLayout() {
    layoutRead_ = layoutCurrent_ = true;
    desktop::KeymapModel now;
    if (const Keymap keymap = fetchKeymap(display_, XkbKeyTypesMask | XkbKeySymsMask)) {
        spares_.forgetChanged(keymap.get());
        now = layoutOf(display_, keymap.get(), spares_.keycodes());
    }
    layoutChanges_ = spares_.mapChanges();
    // The spares' own changes leave the user's keys as they were, and the plans stand.
    if (now != planner_.map()) planner_ = desktop::KeyPlanner(std::move(now), planner_.state());
}

// Xlib's copy of the map, which a click looks its spare keycodes up in, is brought up to date
// here too: left behind, it would cost that click a round trip.
bool XTestKeyboard::settle() {
    if (!xlibBehind_ && (!layoutRead_ || layoutCurrent_)) return false;
    if (xlibBehind_) XkbRefreshKeyboardMapping(&std::exchange(xlibBehind_, std::nullopt)->map);
    if (layoutRead_ && !layoutCurrent_) {
        refreshLayout();
        if (bindWanted_) bindKeypadKeys();
    }
    flush();
    return true;
}

// The keycodes the spares bind were empty in the map the planner has, so its plans stand;
// only keycodes it shows with symbols (a dead keypad's, taken over) are dropped from it.
void XTestKeyboard::ownKeysChanged() {
    layoutChanges_ = spares_.mapChanges();
    const std::vector<KeyCode> own = spares_.keycodes();
    if (showsAny(planner_.map(), own)) {
        planner_ = desktop::KeyPlanner(without(planner_.map(), own), planner_.state());
    }
}

bool XTestKeyboard::handle(const XEvent& event) {
    if (event.type != xkbEvent_) return false;
    XkbEvent xkb{};
    xkb.core = event;
    switch (xkb.any.xkb_type) {
        case XkbStateNotify: {
            // The event gives the whole state, read or not before.
            const desktop::KeyState now{static_cast<std::size_t>(xkb.state.group),
                                        xkb.state.locked_mods};
            if (!stateRead_ || now.group != planner_.state().group ||
                now.locked != planner_.state().locked) {
                stateRead_ = true;
                planner_ = desktop::KeyPlanner(planner_.map(), now);
                bound_ = false;  // another group or lock may leave other letters without a key
            }
            break;
        }
        case XkbMapNotify:
        case XkbNewKeyboardNotify:
            layoutCurrent_ = false;
            bound_ = false;
            xlibBehind_ = xkb;
            break;
        default: break;
    }
    return true;
}

// Latin letters the active group has on no key in the lock state (Arabic, Cyrillic, Neo's
// with NumLock) go in the same keymap change as the keypad keys: each change costs the window
// manager a keymap reload, while which it may hold the pointer, and function names typed at
// speed would otherwise change the map click after click.
void XTestKeyboard::bindKeypadKeys() {
    const desktop::KeyPlanner& now = planner();
    if (bound_) return;
    bound_ = bindWanted_ = true;
    std::vector<KeySym> missingLetters;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (!now.hasKeyTyping(letter)) {
            missingLetters.push_back(desktop::keysymOfCharacter(letter));
        }
    }
    spares_.bind(desktop::spareSymbols(), missingLetters);
}

std::optional<SpareKey> XTestKeyboard::keyOf(const desktop::PlannedKey& key) {
    switch (key.owner) {
        case desktop::KeyOwner::Layout:
            if (key.keycode == 0) return std::nullopt;
            return SpareKey{static_cast<KeyCode>(key.keycode), false};
        case desktop::KeyOwner::Spare: {
            bindKeypadKeys();
            // Where no spare keycode could be had, the layout's key stands in.
            if (const auto spare = spareFor(key.symbol)) return spare;
            if (key.keycode == 0) return std::nullopt;
            return SpareKey{static_cast<KeyCode>(key.keycode), false};
        }
        case desktop::KeyOwner::Character: return spares_.keyTyping(key.symbol);
    }
    return std::nullopt;
}

std::optional<SpareKey> XTestKeyboard::spareFor(KeySym symbol) {
    // A keyboard map loaded since (setxkbmap, a desktop's layout switch) empties the spare
    // keycodes. Xlib's copy of the map tells without a round trip; when that copy is merely
    // behind, binding again finds the keycodes still bound and changes nothing.
    const auto key = spares_.keyTyping(symbol);
    if (!key || XkbKeycodeToKeysym(display_, key->keycode, 0, key->shifted ? 1 : 0) == symbol) {
        return key;
    }
    spares_.rebind(desktop::spareSymbols());
    return spares_.keyTyping(symbol);
}

std::uint32_t XTestKeyboard::keysymFor(VirtualKey key) { return planner().symbolFor(key); }

// An own key's second level goes out inside Shift.
void XTestKeyboard::send(const desktop::PlannedKey& key, bool down) {
    const auto typing = keyOf(key);
    if (!typing) return;
    const KeyCode shift =
        typing->shifted ? static_cast<KeyCode>(planner().keyFor(vk::LShift).keycode) : 0;
    if (down && shift != 0) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    XTestFakeKeyEvent(display_, typing->keycode, down ? True : False, CurrentTime);
    if (!down && shift != 0) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
}

void XTestKeyboard::type(const Keystroke& keystroke) {
    bindKeypadKeys();
    if (spares_.mapChanges() != layoutChanges_) ownKeysChanged();
    const std::vector<desktop::PlannedEvent>& events = planner().plan(keystroke);
    // The characters no key of the group types get spare keycodes first, in one keymap change.
    std::vector<KeySym> spareCharacters;
    for (const desktop::PlannedEvent& event : events) {
        if (event.down && event.key.owner == desktop::KeyOwner::Character) {
            spareCharacters.push_back(event.key.symbol);
        }
    }
    if (!spareCharacters.empty()) spares_.bindCharacters(spareCharacters);
    for (const desktop::PlannedEvent& event : events) send(event.key, event.down);
}

}  // namespace tovik::x11
