// Which keycodes of a keyboard map built by hand count as a keypad's spare keycodes, the only
// ones a record on the root window may hand to a keypad, and binding one and two levels and
// emptying them in a copy of the map, no display.
// gtest first: Xlib's macros (None among them) would clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include "platform/x11/keyboard/spare_keys.hpp"
#include "platform/x11/keyboard/layout_keys.hpp"
// clang-format on

#include <X11/keysym.h>

#include <vector>

#include "backends/x11/hand_keymap.hpp"

namespace tovik::x11 {
namespace {

struct Key {
    const char* what;
    int keycode;
    int type;
    std::vector<std::vector<KeySym>> groups;  // each as wide as the type
    unsigned char modifiers;
    std::vector<KeySym> spare;  // what spareLevels must give
};

// clang-format off
const std::vector<Key> kKeys{
    {"a keypad digit alone",              200, XkbOneLevelIndex, {{XK_KP_1}},            0, {XK_KP_1}},
    {"a keypad digit and a letter",       201, XkbTwoLevelIndex, {{XK_KP_2, XK_q}},      0, {XK_KP_2, XK_q}},
    {"two letters",                       202, XkbTwoLevelIndex, {{XK_s, XK_b}},         0, {XK_s, XK_b}},
    {"a caret",                           203, XkbOneLevelIndex, {{XK_asciicircum}},     0, {XK_asciicircum}},
    {"the user's Escape",                   9, XkbOneLevelIndex, {{XK_Escape}},          0, {}},
    {"the user's Return",                  36, XkbOneLevelIndex, {{XK_Return}},          0, {}},
    {"the user's space bar",               65, XkbOneLevelIndex, {{XK_space}},           0, {}},
    {"the user's Shift",                   50, XkbOneLevelIndex, {{XK_Shift_L}},         ShiftMask, {}},
    {"the user's Control",                 37, XkbOneLevelIndex, {{XK_Control_L}},       ControlMask, {}},
    {"a bindable symbol with a modifier", 204, XkbOneLevelIndex, {{XK_plus}},            Mod4Mask, {}},
    {"a letter key of the layout",         38, XkbAlphabeticIndex, {{XK_a, XK_A}},       0, {}},
    {"one symbol on both levels",         205, XkbTwoLevelIndex, {{XK_comma, XK_comma}}, 0, {}},
    {"a keypad key of the layout",         87, XkbKeypadIndex, {{XK_KP_End, XK_KP_1}},   0, {}},
    {"two groups",                        206, XkbOneLevelIndex, {{XK_a}, {XK_b}},       0, {}},
    {"an empty keycode",                  207, XkbOneLevelIndex, {},                     0, {}},
};
// clang-format on

Keymap buildKeymap() {
    Keymap keymap{XkbAllocKeyboard()};
    keymap->min_key_code = 8;
    keymap->max_key_code = 255;
    XkbAllocClientMap(keymap.get(), XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask,
                      XkbNumRequiredTypes);
    XkbInitCanonicalKeyTypes(keymap.get(), XkbAllRequiredTypes, XkbNoModifier);
    keymap->map->num_types = XkbNumRequiredTypes;
    for (const Key& key : kKeys) {
        setKeyLevels(keymap.get(), key.keycode, key.type, key.groups);
        keymap->map->modmap[key.keycode] = key.modifiers;
    }
    return keymap;
}

TEST(SpareKeys, OnlyKeycodesBoundAsKeypadsBindSparesCount) {
    const Keymap keymap = buildKeymap();
    for (const Key& key : kKeys) {
        EXPECT_EQ(spareLevels(keymap.get(), key.keycode), key.spare) << key.what;
    }
    EXPECT_TRUE(spareLevels(keymap.get(), 3).empty()) << "below the map's keycodes";
}

TEST(SpareKeys, EmptyMeansNoSymbolsAndNoModifier) {
    const Keymap keymap = buildKeymap();
    EXPECT_TRUE(isEmptyKeycode(keymap.get(), 207));
    EXPECT_FALSE(isEmptyKeycode(keymap.get(), 200));
    keymap->map->modmap[208] = Mod3Mask;
    EXPECT_FALSE(isEmptyKeycode(keymap.get(), 208)) << "a modifier without symbols";
}

// A first level bound, a second added (the width changes: Xlib resizes the actions of such a
// key, and this copy of the map has none), a level replaced, and the keycode emptied.
TEST(SpareKeys, BindingOneLevelThenTwoThenNone) {
    const Keymap keymap = buildKeymap();
    ASSERT_EQ(keymap->server, nullptr);
    const std::vector<std::vector<KeySym>> steps{
        {XK_KP_5}, {XK_KP_5, XK_h}, {XK_KP_5, XK_x}, {XK_v}, {}};
    for (const auto& levels : steps) {
        setSpareLevels(keymap.get(), 207, levels);
        EXPECT_EQ(spareLevels(keymap.get(), 207), levels);
        EXPECT_EQ(isEmptyKeycode(keymap.get(), 207), levels.empty());
    }
    EXPECT_EQ(XkbKeyKeyTypeIndex(keymap.get(), 201, 0), XkbTwoLevelIndex);
    EXPECT_EQ(spareLevels(keymap.get(), 201), (std::vector<KeySym>{XK_KP_2, XK_q}))
        << "the keycodes beside it unchanged";
}

TEST(SpareKeys, BindableSymbolsAreKeypadDigitsTheDecimalAndPrintableAscii) {
    for (const KeySym symbol :
         std::vector<KeySym>{XK_KP_0, XK_KP_9, XK_KP_Decimal, XK_exclam, XK_a, XK_asciitilde}) {
        EXPECT_TRUE(bindableSymbol(symbol)) << symbol;
    }
    for (const KeySym symbol :
         std::vector<KeySym>{XK_space, XK_Escape, XK_Return, XK_Shift_L, XK_KP_Enter, XK_KP_Add,
                             XK_adiaeresis, XK_Cyrillic_a, NoSymbol}) {
        EXPECT_FALSE(bindableSymbol(symbol)) << symbol;
    }
}

}  // namespace
}  // namespace tovik::x11
