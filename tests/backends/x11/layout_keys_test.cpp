// Finding keys in a keyboard map built by hand, no display: the active group first, the lowest
// level, a group wrapped on keys with fewer groups, any group as the last resort; key names;
// the key typing a character in the active group with Shift or without.
// gtest first: Xlib's macros (None among them) would clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include "platform/x11/keyboard/layout_keys.hpp"
// clang-format on

#include <X11/keysym.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using tovik::x11::Keymap;

struct Key {
    int keycode;
    std::string name;
    std::vector<std::vector<KeySym>> groups;  // two levels each
};

// Keys named as on a PC keyboard, a US group and (on some keys) a Russian second group.
const std::vector<Key> kKeys{
    {10, "AE01", {{XK_1, XK_exclam}, {XK_1, XK_exclam}}},
    {15, "AE06", {{XK_6, XK_asciicircum}, {XK_6, XK_colon}}},
    {20, "AE11", {{XK_minus, XK_underscore}, {XK_minus, XK_underscore}}},
    {21, "AE12", {{XK_equal, XK_plus}, {XK_equal, XK_plus}}},
    {35, "AD12", {{XK_plus, XK_asterisk}}},  // one group: the second wraps onto it
    {38, "AC01", {{XK_a, XK_A}, {XK_Cyrillic_ef, XK_Cyrillic_EF}}},
    {61, "AB10", {{XK_slash, XK_question}, {XK_period, XK_comma}}},
    {63, "KPMU", {{XK_KP_Multiply, XK_KP_Multiply}}},
};

Keymap buildKeymap() {
    Keymap keymap{XkbAllocKeyboard()};
    keymap->min_key_code = 8;
    keymap->max_key_code = 255;
    XkbAllocClientMap(keymap.get(), XkbKeyTypesMask | XkbKeySymsMask, XkbNumRequiredTypes);
    XkbInitCanonicalKeyTypes(keymap.get(), XkbAllRequiredTypes, XkbNoModifier);
    keymap->map->num_types = XkbNumRequiredTypes;  // filled, but left for the caller to count
    XkbAllocNames(keymap.get(), XkbKeyNamesMask, 0, 0);
    for (const Key& key : kKeys) {
        const int groups = static_cast<int>(key.groups.size());
        int types[XkbNumKbdGroups] = {XkbTwoLevelIndex, XkbTwoLevelIndex};
        EXPECT_EQ(XkbChangeTypesOfKey(keymap.get(), key.keycode, groups,
                                      XkbGroup1Mask | XkbGroup2Mask, types, nullptr),
                  Success);
        KeySym* symbols = XkbResizeKeySyms(keymap.get(), key.keycode, 2 * groups);
        for (const auto& levels : key.groups) {
            *symbols++ = levels[0];
            *symbols++ = levels[1];
        }
        std::strncpy(keymap->names->keys[key.keycode].name, key.name.c_str(), XkbKeyNameLength);
    }
    return keymap;
}

struct CarryCase {
    const char* what;
    KeySym symbol;
    int group;
    int keycode;
};

TEST(LayoutKeys, KeyCarryingASymbol) {
    const Keymap keymap = buildKeymap();
    const CarryCase cases[] = {
        {"a key's first level before another key's second", XK_plus, 0, 35},
        {"the only key, at its second level", XK_asterisk, 0, 35},
        {"the second group: a key with one group wraps onto its first", XK_plus, 1, 35},
        {"the second group's own symbol", XK_period, 1, 61},
        {"not in the active group: the key that has it in another", XK_a, 1, 38},
        {"not in the active group: the symbol of the first group", XK_slash, 1, 61},
        {"a symbol only the second group has, with the first active", XK_Cyrillic_ef, 0, 38},
        {"the keypad's own symbol", XK_KP_Multiply, 0, 63},
        {"a symbol no key carries", XK_KP_Add, 0, 0},
    };
    for (const CarryCase& c : cases) {
        EXPECT_EQ(tovik::x11::keyCarrying(keymap.get(), c.symbol, c.group), c.keycode) << c.what;
    }
}

struct TypingCase {
    const char* what;
    KeySym symbol;
    int group;
    int keycode;  // 0: no key types it there
    bool shifted;
};

// The key that types a character in the active group with Shift or without: never another
// group's (that types something else there).
TEST(LayoutKeys, KeyTypingACharacterInTheGroup) {
    const Keymap keymap = buildKeymap();
    const TypingCase cases[] = {
        {"unshifted", XK_minus, 0, 20, false},
        {"with Shift", XK_exclam, 0, 10, true},
        {"unshifted before another key's Shift level", XK_plus, 0, 35, false},
        {"on a key of one group, wrapped into the second", XK_asterisk, 1, 35, true},
        {"the second group's own", XK_Cyrillic_ef, 1, 38, false},
        {"only in the other group", XK_Cyrillic_ef, 0, 0, false},
        {"only in the first group, the second active", XK_a, 1, 0, false},
        {"the second group's own, with Shift", XK_comma, 1, 61, true},
    };
    for (const TypingCase& c : cases) {
        const auto key = tovik::x11::keyTyping(keymap.get(), c.symbol, c.group);
        if (c.keycode == 0) {
            EXPECT_FALSE(key.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(key.has_value()) << c.what;
        EXPECT_EQ(key->keycode, c.keycode) << c.what;
        EXPECT_EQ(key->shifted, c.shifted) << c.what;
        EXPECT_EQ(tovik::x11::symbolAt(keymap.get(), key->keycode, c.group, c.shifted), c.symbol)
            << c.what;
    }
}

TEST(LayoutKeys, KeyNamed) {
    const Keymap keymap = buildKeymap();
    EXPECT_EQ(tovik::x11::keyNamed(keymap.get(), "AE06"), 15);
    EXPECT_EQ(tovik::x11::keyNamed(keymap.get(), "AB10"), 61);
    EXPECT_EQ(tovik::x11::keyNamed(keymap.get(), "AE10"), 0) << "a place the map does not name";
}

TEST(LayoutKeys, KeyNamedWithoutNames) {
    Keymap keymap{XkbAllocKeyboard()};
    EXPECT_EQ(tovik::x11::keyNamed(keymap.get(), "AE10"), 0);
}

}  // namespace
