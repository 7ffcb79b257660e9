// Keycodes of the program's own that give one symbol whatever the modifiers: found or bound
// in as few keymap changes as can be, kept for the program's life, given back at the end,
// with those a keypad that died left bound (recorded on the root window: spare_record).
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/linux/numlock_warning.hpp"
#include "platform/x11/keyboard/spare_record.hpp"

namespace tovik::x11 {

class SpareKeycodes {
public:
    explicit SpareKeycodes(Display* display) : display_(display), record_(display) {}
    ~SpareKeycodes();  // empties the keycodes it bound or took over
    SpareKeycodes(const SpareKeycodes&) = delete;
    SpareKeycodes& operator=(const SpareKeycodes&) = delete;

    // A key that already gives a symbol (a crashed run's leftover, or the layout's own) is used
    // as it is; the other symbols are bound to empty keycodes, highest first. The first call
    // takes over what keypads that died left bound, to give it back at the end. Where the server
    // refuses the binding or no keycode is free, it says once on stderr what that costs, and
    // those symbols get no keycode (the layout's own keys stand in).
    void bind(std::span<const std::uint32_t> symbols);

    // The keycode that gives symbol, or 0 if none could be found or bound.
    [[nodiscard]] KeyCode keycodeFor(KeySym symbol) const;

    // Binds again after a keymap loaded meanwhile dropped the bindings; what this run bound is
    // still given back at the end where it survived.
    void rebind(std::span<const std::uint32_t> symbols);

    // The keycode for a character the active group has on no key, bound now if it has none.
    // The keymap has few free keycodes (19 on a standard PC map, 11 of them the keypad's), and a
    // layout without Latin letters needs 26: where none is free, the character typed least
    // recently gives up its keycode, unless this click used it. 0 where none can be had.
    KeyCode characterKeycode(KeySym symbol);
    // Forgets the keycodes that no longer give their symbol in keymap, the server's map now (a
    // keymap loaded since); they are bound again when next needed.
    void forgetChanged(XkbDescPtr keymap);
    // Every keycode this found or bound.
    [[nodiscard]] std::vector<KeyCode> keycodes() const;

    // How many keymap changes this has made: a copy of the map taken before the last of them
    // may show a keycode with the character it gave up.
    [[nodiscard]] unsigned mapChanges() const { return mapChanges_; }
    // The click's characters may give up their keycodes from now on: the click has been sent.
    void clickSent() { usedThisClick_.clear(); }

private:
    using Binding = SpareBinding;

    void bindSymbols(std::span<const KeySym> symbols, bool forCharacters);
    void taken(std::span<const Binding> bound);  // the server took them: to give back at the end
    KeyCode takeCharacterKeycode(XkbDescPtr keymap);
    void takeOverLeftovers(XkbDescPtr keymap);
    void tellCharacterLost();

    Display* display_;
    SpareRecord record_;
    std::vector<Binding> keycodes_;      // every symbol found or bound
    std::vector<Binding> taken_;         // those this run bound to empty keycodes, or took over
    std::vector<KeySym> characters_;     // bound for characters, least recently typed first
    std::vector<KeySym> usedThisClick_;  // characters the click being sent typed
    unsigned mapChanges_ = 0;
    bool leftoversTaken_ = false;
    desktop::NumLockWarning numLockWarning_;
    bool characterLostTold_ = false;
};

}  // namespace tovik::x11
