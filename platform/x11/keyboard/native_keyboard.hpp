// Key events on X11, sent with XTest, as the Linux key planner plans them in the active group
// and with the locked modifiers (platform/linux key_planner); its own keys are spare keycodes
// bound to their symbol (a keypad digit, a Latin letter with a Cyrillic group active, "^"
// where only a dead key gives it). Layout, group and lock changes reach it as XKB events
// through handle(). The keyboard map is read when a key first needs it (the program's first
// paint does not wait for it) and again, once for a burst of changes, at settle().
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "platform/linux/key_planner.hpp"
#include "platform/linux/keysym_source.hpp"
#include "platform/x11/keyboard/keyboard_spares.hpp"
#include "platform/x11/keyboard/layout_keys.hpp"
#include "toolkit/keyboard.hpp"

namespace tovik::x11 {

class XTestKeyboard final : public Keyboard, public desktop::KeysymSource {
public:
    // Throws std::runtime_error when the display has no XTest (or no XKB) extension. Reads
    // neither the keyboard map nor its state yet.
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
    void press(VirtualKey key) override { send(planner().keyFor(key), true); }
    void release(VirtualKey key) override { send(planner().keyFor(key), false); }
    void type(const Keystroke& keystroke) override;
    void flush() override { XFlush(display_); }

    // The symbol at the first level of the key XTest would press for the code in the active
    // group, which a keyboard naming keys by symbol finds on the same key: the number-row place for
    // a shifted tap, the unshifted symbol of the "+" key. Keypad digits and the decimal are their
    // keypad symbols, which need no spare keycode there.
    [[nodiscard]] std::uint32_t keysymFor(VirtualKey key) override;
    // On the user's own keys, not on a spare keycode the keypad bound.
    [[nodiscard]] bool carries(std::uint32_t keysym) override {
        const desktop::KeyPlanner& now = planner();
        return desktop::keyCarrying(now.map(), keysym, now.state().group).has_value();
    }

    // Takes the XKB events that tell of a new keyboard map, another active group or other
    // locked modifiers; false for every other event. A new map is only noted here: a keymap
    // change comes as one event per keyboard device, and a layout switch as several changes.
    bool handle(const XEvent& event);

    // Once the events read so far are handled: a map read before and changed since is read
    // again, and the keypad keys it emptied are bound again, so that the next click costs no
    // round trip. Tells whether it did (it waited for replies, and flushed).
    bool settle();

private:
    // Over the map and state as the server has them: each read here where not read yet, or
    // where an event said it changed.
    desktop::KeyPlanner& planner();
    void refreshLayout();
    void ownKeysChanged();
    void send(const desktop::PlannedKey& key, bool down);
    // The key a planned key presses now, and whether Shift goes with it (an own key's second
    // level): the keypad keys bound on demand; nothing for none.
    [[nodiscard]] std::optional<SpareKey> keyOf(const desktop::PlannedKey& key);
    // The spare key that types symbol, bound again where a keymap loaded since emptied it;
    // nothing where it has none.
    std::optional<SpareKey> spareFor(KeySym symbol);

    Display* display_;
    int xkbEvent_ = 0;
    SpareKeycodes spares_;
    // Over the user's keys (no keys where the server gave no map), in the active group with
    // the locked modifiers.
    desktop::KeyPlanner planner_{{}, {}};
    unsigned layoutChanges_ = 0;  // the spares' map changes the planner has seen
    bool stateRead_ = false;      // planner_'s state is the server's (read, or told by an event)
    bool layoutRead_ = false;     // planner_'s map has been read once
    bool layoutCurrent_ = false;  // and no event has told of a change since
    // The last map event since Xlib's own copy of the map was brought up to date.
    std::optional<XkbEvent> xlibBehind_;
    bool bound_ = false;
    bool bindWanted_ = false;  // the keypad keys were bound once, and are kept bound
};

}  // namespace tovik::x11
