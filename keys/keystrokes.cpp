#include "keys/keystrokes.hpp"

namespace tovik {

void tap(Keyboard& keyboard, VirtualKey key) {
    keyboard.press(key);
    keyboard.release(key);
}

void shiftedTap(Keyboard& keyboard, VirtualKey key) {
    keyboard.press(vk::LShift);
    tap(keyboard, key);
    keyboard.release(vk::LShift);
}

void 括号(Keyboard& keyboard) {
    keyboard.press(vk::LShift);
    tap(keyboard, vk::Digit9);
    tap(keyboard, vk::Digit0);
    keyboard.release(vk::LShift);
}

}  // namespace tovik
