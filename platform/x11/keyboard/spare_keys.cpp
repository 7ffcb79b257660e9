#include "platform/x11/keyboard/spare_keys.hpp"

#include <X11/keysym.h>

#include <algorithm>

namespace tovik::x11 {

bool bindableSymbol(KeySym symbol) {
    return (symbol > XK_space && symbol <= XK_asciitilde) ||
           (symbol >= XK_KP_0 && symbol <= XK_KP_9) || symbol == XK_KP_Decimal;
}

std::vector<KeySym> spareLevels(XkbDescPtr keymap, int keycode) {
    if (keycode < keymap->min_key_code || keycode > keymap->max_key_code) return {};
    if (keymap->map->modmap != nullptr && keymap->map->modmap[keycode] != 0) return {};
    if (XkbKeyNumGroups(keymap, keycode) != 1) return {};
    const int type = XkbKeyKeyTypeIndex(keymap, keycode, 0);
    const int width = XkbKeyGroupWidth(keymap, keycode, 0);
    if (!((type == XkbOneLevelIndex && width == 1) || (type == XkbTwoLevelIndex && width == 2))) {
        return {};
    }
    std::vector<KeySym> levels;
    for (int level = 0; level < width; ++level) {
        const KeySym symbol = XkbKeySymEntry(keymap, keycode, level, 0);
        // Two levels of one symbol is how a layout writes a plain key, never a keypad's spare.
        if (!bindableSymbol(symbol) || std::ranges::find(levels, symbol) != levels.end()) {
            return {};
        }
        levels.push_back(symbol);
    }
    return levels;
}

bool isEmptyKeycode(XkbDescPtr keymap, int keycode) {
    return XkbKeyNumGroups(keymap, keycode) == 0 &&
           (keymap->map->modmap == nullptr || keymap->map->modmap[keycode] == 0);
}

// Emptied first: Xlib resizes the actions of a key whose width changes, and the copies of the
// map here hold none (no server part).
void setSpareLevels(XkbDescPtr keymap, int keycode, std::span<const KeySym> levels) {
    int types[XkbNumKbdGroups] = {levels.size() > 1 ? XkbTwoLevelIndex : XkbOneLevelIndex};
    XkbChangeTypesOfKey(keymap, keycode, 0, XkbGroup1Mask, types, nullptr);
    if (levels.empty()) return;
    XkbChangeTypesOfKey(keymap, keycode, 1, XkbGroup1Mask, types, nullptr);
    std::ranges::copy(levels, XkbResizeKeySyms(keymap, keycode, static_cast<int>(levels.size())));
}

}  // namespace tovik::x11
