// The one rule for which keys both Linux keyboards (X11's XTest, Wayland's virtual keyboard)
// press, over a keymap model in a key state: which key each virtual-key code presses (by
// keysym_table's meaning), and for a keystroke whether its US key events type its text there
// or each character goes out on the key that types it with Shift or without, else on a key of
// the program's own. The keyboards only send what it plans. A planner stands for one keymap
// and one state: a new one is made when either changes, and a keystroke is planned once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/keymap_model.hpp"
#include "toolkit/keyboard.hpp"

namespace tovik::desktop {

// Where a planned key's keycode comes from.
enum class KeyOwner : std::uint8_t {
    Layout,     // a key of the map
    Spare,      // the program's own key for a symbol that must type whatever the locks
    Character,  // the program's own key for a character no key of the map types
};

struct PlannedKey {
    KeyOwner owner = KeyOwner::Layout;
    // Layout: the key, 0 for none (nothing is sent). Spare: the map's key that stands in
    // where the keyboard has no own key for the symbol, 0 for none.
    Keycode keycode = 0;
    Keysym symbol = 0;  // Spare, Character: what the own key gives
    friend bool operator==(const PlannedKey&, const PlannedKey&) = default;
};

struct PlannedEvent {
    PlannedKey key;
    bool down = false;
    friend bool operator==(const PlannedEvent&, const PlannedEvent&) = default;
};

// The keysym that types an ASCII character of a keystroke's text ("\r" Return, "\b"
// BackSpace).
Keysym keysymOfCharacter(char character);

class KeyPlanner {
public:
    KeyPlanner(KeymapModel map, KeyState state);

    [[nodiscard]] const KeymapModel& map() const { return map_; }
    [[nodiscard]] const KeyState& state() const { return state_; }

    // The key a virtual-key code presses: a spare symbol's own key where the map has a key
    // giving it alone, else the keyboard's own; a place on the keyboard (an XKB key name);
    // otherwise the key carrying the code's symbol, the state's group first. Nothing (a
    // Layout key at 0) for a code the keypad never sends or whose key the map lacks. Each is
    // chosen at its first use, so a new map or state costs nothing until a key goes out.
    [[nodiscard]] const PlannedKey& keyFor(VirtualKey key) const;

    // The symbol at the first level of the key a code presses in the state's group, no lock
    // counted (what a keyboard that names keys by symbol sends for it); a spare symbol as it
    // is. 0 where there is none.
    [[nodiscard]] Keysym symbolFor(VirtualKey key) const;

    // Whether a key of the map types the character in the state, with Shift or without (as
    // plan() has it arrive).
    [[nodiscard]] bool hasKeyTyping(char character) const;

    // The key events that type the keystroke's text: its US events on the keys the codes
    // press where those type it in the state, else each character on the key that types it
    // with Shift or without (the left Shift around it), or on a key of the program's own.
    // With Caps Lock locked a letter is to arrive upper case, as the receiver's lock says.
    // Planned once per keystroke: the reference holds until the next call.
    const std::vector<PlannedEvent>& plan(const Keystroke& keystroke) const;

private:
    [[nodiscard]] PlannedKey choose(VirtualKey key) const;
    [[nodiscard]] bool usKeyTypes(ShiftedKey usKey, char character) const;
    [[nodiscard]] std::vector<PlannedEvent> planAnew(const Keystroke& keystroke) const;

    struct Planned {
        std::string text;
        std::vector<KeyEvent> usEvents;
        std::vector<PlannedEvent> events;
    };

    KeymapModel map_;
    KeyState state_;
    mutable std::array<std::optional<PlannedKey>, 256> keys_{};  // a cache: those chosen so far
    // A cache: what plan() worked out before, shelved by the keystroke's last key pressed, so
    // that a click looks at its own few plans only (its memory is cold after the wait).
    mutable std::array<std::vector<Planned>, 256> planned_{};
};

}  // namespace tovik::desktop
