// Key events into whichever application holds the keyboard focus.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "toolkit/virtual_keys.hpp"

namespace tovik {

struct KeyEvent {
    VirtualKey key;
    bool down;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// One step of a key: the text it is meant to type and the key events that type that text on a
// US layout. The text is ASCII, "\r" for Enter and "\b" for Backspace.
struct Keystroke {
    std::string_view text;
    std::span<const KeyEvent> usEvents;
};

// A key and whether the left Shift is held with it.
struct ShiftedKey {
    VirtualKey key;
    bool shifted;
    friend bool operator==(const ShiftedKey&, const ShiftedKey&) = default;
};

// The keys a keystroke's US events press, other than Shift, in order: one per character of
// its text, where they type one each.
std::vector<ShiftedKey> usKeysOf(const Keystroke& keystroke);

class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual void press(VirtualKey key) = 0;
    virtual void release(VirtualKey key) = 0;
    // Types the keystroke's text. A backend whose layout types it with the US key events sends
    // those, exactly; on another layout it picks the keys (or the characters) that type it there.
    virtual void type(const Keystroke& keystroke) { sendUsEvents(keystroke); }
    // What was typed so far reaches the system now: once a click's whole sequence has been
    // given, so that it arrives together.
    virtual void flush() = 0;

protected:
    void sendUsEvents(const Keystroke& keystroke) {
        for (const KeyEvent& event : keystroke.usEvents) {
            if (event.down) {
                press(event.key);
            } else {
                release(event.key);
            }
        }
    }
};

}  // namespace tovik
