/*
 * Reduces a keystroke's US events to the keys pressed, each with the left Shift state then.
 */
#include "toolkit/keyboard.hpp"

namespace tovik {

std::vector<ShiftedKey> usKeysOf(const Keystroke& keystroke) {
    std::vector<ShiftedKey> keys;
    bool shifted = false;
    for (const KeyEvent& event : keystroke.usEvents) {
        if (event.key == vk::LShift) {
            shifted = event.down;
        } else if (event.down) {
            // Releases add nothing, so a key is listed once per press.
            keys.push_back({event.key, shifted});
        }
    }
    return keys;
}

}  // namespace tovik
