#include "keys/keystrokes.hpp"

namespace tovik {
namespace {

void down(User32& user32, VirtualKey key) { user32.keybd_event(key, 0, 0, 0); }
void up(User32& user32, VirtualKey key) { user32.keybd_event(key, 0, user32::KeyEventKeyUp, 0); }

}  // namespace

void tap(User32& user32, VirtualKey key) {
    down(user32, key);
    up(user32, key);
}

void shiftedTap(User32& user32, VirtualKey key) {
    down(user32, vk::LShift);
    tap(user32, key);
    up(user32, vk::LShift);
}

void 括号(User32& user32) {
    down(user32, vk::LShift);
    tap(user32, vk::Digit9);
    tap(user32, vk::Digit0);
    up(user32, vk::LShift);
}

}  // namespace tovik
