#include "platform/x11/keyboard/layout_keys.hpp"

#include <algorithm>
#include <cstring>
#include <optional>

namespace tovik::x11 {
namespace {

int widestKey(XkbDescPtr keymap) {
    int widest = 0;
    for (int keycode = keymap->min_key_code; keycode <= keymap->max_key_code; ++keycode) {
        widest = std::max(widest, static_cast<int>(XkbKeyGroupsWidth(keymap, keycode)));
    }
    return widest;
}

bool carries(XkbDescPtr keymap, int keycode, int group, int level, KeySym symbol) {
    return level < XkbKeyGroupWidth(keymap, keycode, group) &&
           XkbKeySymEntry(keymap, keycode, level, group) == symbol;
}

// onlyGroup: the group the server would use for each key (a key with fewer groups wraps it, as
// the server does by default); without it, every group.
std::optional<int> find(XkbDescPtr keymap, KeySym symbol, std::optional<int> onlyGroup) {
    const int widest = widestKey(keymap);
    for (int level = 0; level < widest; ++level) {
        for (int keycode = keymap->min_key_code; keycode <= keymap->max_key_code; ++keycode) {
            const int groups = XkbKeyNumGroups(keymap, keycode);
            if (groups == 0) continue;
            if (onlyGroup) {
                if (carries(keymap, keycode, *onlyGroup % groups, level, symbol)) return keycode;
                continue;
            }
            for (int group = 0; group < groups; ++group) {
                if (carries(keymap, keycode, group, level, symbol)) return keycode;
            }
        }
    }
    return std::nullopt;
}

// The level Shift alone gives on a key of this type: 0 where the type ignores Shift or has no
// entry for it alone.
int shiftLevel(const XkbKeyTypeRec& type) {
    for (int i = 0; i < type.map_count; ++i) {
        const XkbKTMapEntryRec& entry = type.map[i];
        if (entry.active && entry.mods.mask == ShiftMask) return entry.level;
    }
    return 0;
}

}  // namespace

KeySym symbolAt(XkbDescPtr keymap, KeyCode keycode, int group, bool shifted) {
    const int groups = XkbKeyNumGroups(keymap, keycode);
    if (groups == 0) return NoSymbol;
    const int effective = group % groups;
    const int level = shifted ? shiftLevel(*XkbKeyKeyType(keymap, keycode, effective)) : 0;
    if (level >= XkbKeyGroupWidth(keymap, keycode, effective)) return NoSymbol;
    return XkbKeySymEntry(keymap, keycode, level, effective);
}

std::optional<ShiftedKeycode> keyTyping(XkbDescPtr keymap, KeySym symbol, int group) {
    for (const bool shifted : {false, true}) {
        for (int keycode = keymap->min_key_code; keycode <= keymap->max_key_code; ++keycode) {
            const auto key = static_cast<KeyCode>(keycode);
            if (symbolAt(keymap, key, group, shifted) == symbol)
                return ShiftedKeycode{key, shifted};
        }
    }
    return std::nullopt;
}

Keymap fetchKeymap(Display* display, unsigned components) {
    return Keymap{XkbGetMap(display, components, XkbUseCoreKbd)};
}

Keymap fetchLayout(Display* display, std::span<const KeyCode> skip) {
    Keymap keymap = fetchKeymap(display, XkbKeyTypesMask | XkbKeySymsMask);
    if (!keymap) return keymap;
    XkbGetNames(display, XkbKeyNamesMask, keymap.get());
    for (const KeyCode keycode : skip) {
        int types[XkbNumKbdGroups] = {XkbOneLevelIndex};
        XkbChangeTypesOfKey(keymap.get(), keycode, 0, XkbGroup1Mask, types, nullptr);
    }
    return keymap;
}

KeyCode keyCarrying(XkbDescPtr keymap, KeySym symbol, int group) {
    auto keycode = find(keymap, symbol, group);
    if (!keycode) keycode = find(keymap, symbol, std::nullopt);
    return static_cast<KeyCode>(keycode.value_or(0));
}

KeyCode keyNamed(XkbDescPtr keymap, std::string_view name) {
    if (keymap->names == nullptr || keymap->names->keys == nullptr) return 0;
    for (int keycode = keymap->min_key_code; keycode <= keymap->max_key_code; ++keycode) {
        const char* key = keymap->names->keys[keycode].name;
        if (std::string_view(key, strnlen(key, XkbKeyNameLength)) == name) {
            return static_cast<KeyCode>(keycode);
        }
    }
    return 0;
}

}  // namespace tovik::x11
