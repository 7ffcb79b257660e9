// Keycodes of the program's own that type one symbol each whatever the lock states: bound in as
// few keymap changes as can be, kept for the program's life, given back at the end, with those
// a keypad that died left bound (recorded on the root window: spare_record).
//
// A receiver looks a key event's keycode up in its copy of the map when it gets to the event,
// and that copy may already hold map changes made after the event was sent (Xlib fetches the
// keys a change named at the first lookup after it reads the change's notice, whatever event
// it looks up then). So new symbols go to empty keycodes, then to the second level of keycodes
// already bound, which Shift gives and which leaves what the first level gives as it was;
// keycodes taken over from a keypad that is gone, and not typed on since, are bound anew. Only
// where all are full does a character typed before give its place up, and only once the
// focused application has said it has read every event sent before (read_receipt): until it
// has, the click waits; where it cannot say, the character is not typed.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "platform/linux/numlock_warning.hpp"
#include "platform/x11/keyboard/read_receipt.hpp"
#include "platform/x11/keyboard/spare_record.hpp"

namespace tovik::x11 {

// A key to tap for a symbol: the keycode, and whether Shift goes with it.
struct SpareKey {
    KeyCode keycode = 0;
    bool shifted = false;
};

class SpareKeycodes {
public:
    explicit SpareKeycodes(Display* display)
        : display_(display), record_(display), receipt_(display) {}
    ~SpareKeycodes();  // empties the keycodes it bound or took over
    SpareKeycodes(const SpareKeycodes&) = delete;
    SpareKeycodes& operator=(const SpareKeycodes&) = delete;

    // Keypad symbols, on first levels (pressed alone) as far as empty keycodes go, and
    // characters the layout has on no key: each that has no keycode yet gets one, all in one
    // keymap change. Where the server refuses the binding or no keycode is free for a keypad
    // symbol, it says once on stderr what that costs, and those symbols get no keycode (the
    // layout's own keys stand in); characters get keycodes as far as free ones go.
    void bind(std::span<const std::uint32_t> keypadSymbols,
              std::span<const KeySym> characters = {});
    // Characters a click types: a keycode for each that has none, in one keymap change; where
    // none is free, in the places of characters typed before and not wanted now, once
    // everything sent on them has been read. Where that cannot be had, it says once on stderr
    // that such a character is not typed.
    void bindCharacters(std::span<const KeySym> symbols);

    // The key that types symbol; nothing where it has none. Asking means the caller types on it.
    [[nodiscard]] std::optional<SpareKey> keyTyping(KeySym symbol);

    // Binds again after a keymap loaded meanwhile dropped the bindings, on the same keycodes
    // where they are still empty; what this run bound is still given back at the end where it
    // survived.
    void rebind(std::span<const std::uint32_t> symbols);
    // Forgets the keycodes that no longer give what this bound on them in keymap, the server's
    // map now (a keymap loaded since); they are bound again when next needed.
    void forgetChanged(XkbDescPtr keymap);
    // Every keycode this bound or took over.
    [[nodiscard]] std::vector<KeyCode> keycodes() const;

    // How many keymap changes this has made: a copy of the map taken before the last of them
    // lacks a keycode it bound.
    [[nodiscard]] unsigned mapChanges() const { return mapChanges_; }

private:
    struct Spare {
        KeyCode keycode = 0;
        std::vector<KeySym> levels;  // as bound on the keycode, the first level first
        bool reusable = false;       // taken over from a keypad that is gone, not typed on since
    };

    // True where every symbol has a key now.
    bool place(std::span<const KeySym> keypadSymbols, std::span<const KeySym> characters,
               bool evict);
    [[nodiscard]] bool bound(std::span<const KeySym> characters);
    // The spare that gives symbol, with the level; nothing where none does.
    [[nodiscard]] std::optional<std::pair<Spare*, std::size_t>> find(KeySym symbol);
    KeyCode placeOne(XkbDescPtr keymap, KeySym symbol, bool keypad, std::span<const KeySym> wanted,
                     int& candidate, bool evict);
    KeyCode takeFromCharacter(KeySym symbol, std::span<const KeySym> wanted);
    bool adoptLeftovers(XkbDescPtr keymap);
    void recordOwn();
    void tellCharacterLost();

    Display* display_;
    SpareRecord record_;
    ReadReceipt receipt_;
    std::vector<Spare> own_;   // bound or taken over, as the server has them
    std::vector<Spare> lost_;  // own spares a keymap loaded since took away: to bind back there
    std::map<KeySym, unsigned long> lastTyped_;  // when each character was last typed
    unsigned long typings_ = 0;
    unsigned mapChanges_ = 0;
    desktop::NumLockWarning numLockWarning_;
    bool characterLostTold_ = false;
};

}  // namespace tovik::x11
