/*
 * Pairs the key events of a keystroke with the text they should type and passes both to the
 * keyboard in a single type call. Every key pressed in a keystroke is also released in it, so none
 * stays down between steps.
 */
#include "keys/keystrokes.hpp"

#include <array>
#include <string_view>

#include "keys/us_characters.hpp"

namespace tovik {
namespace {

// The US character's text: one character, or none for a code that types none.
std::string_view textOf(const char& character) { return {&character, character != 0 ? 1U : 0U}; }

}  // namespace

void tap(Keyboard& keyboard, VirtualKey key) {
    const std::array events{KeyEvent{key, true}, KeyEvent{key, false}};
    // Needs a name of its own because textOf returns a view of this very variable. That view and
    // the events are valid only until type returns.
    const char character = usCharacter(key, false);
    keyboard.type({textOf(character), events});
}

void shiftedTap(Keyboard& keyboard, VirtualKey key) {
    // Shift encloses the key on both sides; released any earlier, it would not apply to the key's
    // press.
    const std::array events{KeyEvent{vk::LShift, true}, KeyEvent{key, true}, KeyEvent{key, false},
                            KeyEvent{vk::LShift, false}};
    const char character = usCharacter(key, true);
    keyboard.type({textOf(character), events});
}

void 括号(Keyboard& keyboard) {
    // 9 is released before 0 goes down, while Shift stays held from the first event to the last.
    static constexpr std::array kEvents{KeyEvent{vk::LShift, true},  KeyEvent{vk::Digit9, true},
                                        KeyEvent{vk::Digit9, false}, KeyEvent{vk::Digit0, true},
                                        KeyEvent{vk::Digit0, false}, KeyEvent{vk::LShift, false}};
    keyboard.type({"()", kEvents});
}

}  // namespace tovik
