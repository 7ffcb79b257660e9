// The keymap model read from a keyboard map built by hand, no display: every keycode in order,
// its name, its groups' levels, and the levels its key type gives with no modifier and with
// Shift; the program's own keycodes without symbols.
// gtest first: Xlib's macros (None among them) would clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include "platform/x11/keyboard/layout_keys.hpp"
// clang-format on

#include <X11/keysym.h>

#include <cstring>
#include <string>
#include <vector>

#include "backends/x11/hand_keymap.hpp"
#include "support/keymap_print.hpp"

namespace tovik::x11 {
namespace {

// One key of the hand-built map. An empty groups list stands for a key that has a name but no
// symbols.
struct Key {
    int keycode;
    std::string name;
    int type;                                 // every group's
    std::vector<std::vector<KeySym>> groups;  // each as wide as the type
};

// A four-level type as xkbcomp writes them, its entries in an order that finds a wrong match
// first: Shift with Mod5 before Shift alone, no modifier last.
constexpr int kFourLevelIndex = XkbNumRequiredTypes;

// Needs the canonical types in place and room for one type more, which buildKeymap allocates
// first. A failed ASSERT leaves this function only; buildKeymap goes on.
void addFourLevelType(XkbDescPtr keymap) {
    // Raised before the resize, because XkbResizeKeyType rejects an index that is not below
    // num_types.
    keymap->map->num_types = kFourLevelIndex + 1;
    XkbKeyTypeRec& type = keymap->map->types[kFourLevelIndex];
    type.mods.mask = type.mods.real_mods = ShiftMask | Mod5Mask;
    ASSERT_EQ(XkbResizeKeyType(keymap, kFourLevelIndex, 4, False, 4), Success);
    const struct {
        unsigned mask;
        unsigned char level;
    } entries[] = {{ShiftMask | Mod5Mask, 3}, {Mod5Mask, 2}, {ShiftMask, 1}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        type.map[i].active = True;
        type.map[i].level = entries[i].level;
        // Both masks get the same value, as the type uses real modifiers alone and no virtual
        // ones.
        type.map[i].mods.mask = type.map[i].mods.real_mods =
            static_cast<unsigned char>(entries[i].mask);
    }
}

// Each group must list as many symbols as its type has levels, with NoSymbol filling a gap as on
// keycode 61. The order of the rows is free, since each is written by its own keycode.
const std::vector<Key> kKeys{
    {10, "AE01", XkbTwoLevelIndex, {{XK_1, XK_exclam}, {XK_1, XK_quotedbl}}},
    {35, "AD12", XkbTwoLevelIndex, {{XK_plus, XK_asterisk}}},
    {36, "RTRN", XkbOneLevelIndex, {{XK_Return}}},
    {24, "AD01", kFourLevelIndex, {{XK_q, XK_Q, XK_at, XK_Greek_OMEGA}}},
    {38, "AC01", XkbTwoLevelIndex, {{XK_a, XK_A}, {XK_Cyrillic_ef, XK_Cyrillic_EF}}},
    {50, "LFSH", XkbOneLevelIndex, {}},
    {61, "AB10", XkbTwoLevelIndex, {{XK_slash, NoSymbol}}},
};

Keymap buildKeymap(bool named) {
    Keymap keymap{XkbAllocKeyboard()};
    keymap->min_key_code = 8;
    keymap->max_key_code = 255;
    XkbAllocClientMap(keymap.get(), XkbKeyTypesMask | XkbKeySymsMask, kFourLevelIndex + 1);
    XkbInitCanonicalKeyTypes(keymap.get(), XkbAllRequiredTypes, XkbNoModifier);
    addFourLevelType(keymap.get());
    if (named) XkbAllocNames(keymap.get(), XkbKeyNamesMask, 0, 0);
    for (const Key& key : kKeys) {
        setKeyLevels(keymap.get(), key.keycode, key.type, key.groups);
        if (named) {
            std::strncpy(keymap->names->keys[key.keycode].name, key.name.c_str(), XkbKeyNameLength);
        }
    }
    return keymap;
}

// The pointer leads into the model and is valid while the model lives; null if no entry has the
// keycode.
const desktop::KeymapKey* keyAt(const desktop::KeymapModel& model, desktop::Keycode keycode) {
    for (const desktop::KeymapKey& key : model.keys) {
        if (key.keycode == keycode) return &key;
    }
    return nullptr;
}

TEST(LayoutKeys, ModelOfAKeyboardMap) {
    const Keymap keymap = buildKeymap(true);
    const desktop::KeymapModel model = modelOf(keymap.get(), {});
    // 255 - 8 + 1 = 248: keycodes without a key count too. The size is settled before the loop
    // checks that entry i is keycode 8 + i.
    ASSERT_EQ(model.keys.size(), 248U) << "every keycode from 8 to 255";
    for (std::size_t i = 0; i < model.keys.size(); ++i) {
        EXPECT_EQ(model.keys[i].keycode, 8 + i);
    }
    struct Case {
        const char* what = "";
        desktop::KeymapKey key;
    };
    // After a group's levels come two indices: the level without a modifier and the level with
    // Shift. For keycode 24 Shift must give 1; matching the type's first entry merely because it
    // contains Shift would give 3. A NoSymbol level is expected as an empty list, as on keycode
    // 61.
    const Case cases[] = {
        {"two groups of two levels, Shift the second",
         {10, "AE01", {{{{XK_1}, {XK_exclam}}, 0, 1}, {{{XK_1}, {XK_quotedbl}}, 0, 1}}}},
        {"one group", {35, "AD12", {{{{XK_plus}, {XK_asterisk}}, 0, 1}}}},
        {"one level: Shift gives it too", {36, "RTRN", {{{{XK_Return}}, 0, 0}}}},
        {"four levels: Shift alone the second, none the first",
         {24, "AD01", {{{{XK_q}, {XK_Q}, {XK_at}, {XK_Greek_OMEGA}}, 0, 1}}}},
        {"a second group",
         {38, "AC01", {{{{XK_a}, {XK_A}}, 0, 1}, {{{XK_Cyrillic_ef}, {XK_Cyrillic_EF}}, 0, 1}}}},
        {"a key without symbols", {50, "LFSH", {}}},
        {"a level without a symbol", {61, "AB10", {{{{XK_slash}, {}}, 0, 1}}}},
        {"a keycode no key has", {100, "", {}}},
    };
    for (const Case& c : cases) {
        const desktop::KeymapKey* key = keyAt(model, c.key.keycode);
        ASSERT_NE(key, nullptr) << c.what;
        EXPECT_EQ(*key, c.key) << c.what;
    }
}

TEST(LayoutKeys, TheProgramsOwnKeycodesHaveNoSymbols) {
    const Keymap keymap = buildKeymap(true);
    // One key with a single group and one with two. Both must lose their groups but keep their
    // entries and names.
    const KeyCode skip[] = {35, 38};
    const desktop::KeymapModel model = modelOf(keymap.get(), skip);
    EXPECT_EQ(*keyAt(model, 35), (desktop::KeymapKey{35, "AD12", {}}));
    EXPECT_EQ(*keyAt(model, 38), (desktop::KeymapKey{38, "AC01", {}}));
    EXPECT_EQ(keyAt(model, 10)->groups.size(), 2U) << "the user's keys keep theirs";
}

TEST(LayoutKeys, AMapWithoutNamesNamesNoKey) {
    // No names are allocated here, so modelOf must cope with a map that has none and still read
    // the groups.
    const Keymap keymap = buildKeymap(false);
    const desktop::KeymapModel model = modelOf(keymap.get(), {});
    EXPECT_EQ(keyAt(model, 10)->name, "");
    EXPECT_EQ(keyAt(model, 10)->groups.size(), 2U);
}

}  // namespace
}  // namespace tovik::x11
