// Finding keys in keymap models built by hand: the active group first, a group wrapped on keys
// with fewer groups, the lowest level, any group as the last resort; the key typing a
// character in the group with Shift or without as its key type says; key names.
#include <gtest/gtest.h>

#include <vector>

#include "platform/linux/keymap_model.hpp"

namespace tovik::desktop {
namespace {

// Keysyms beside ASCII's own (X11's keysymdef.h numbers).
constexpr Keysym kCyrillicEf = 0x6c6, kCyrillicEF = 0x6e6, kCyrillicHa = 0x6c8;
constexpr Keysym kKpMultiply = 0xffaa, kKpAdd = 0xffab, kReturn = 0xff0d;

// A group of a key type with a level per Shift state (TWO_LEVEL).
KeyGroup twoLevels(Keysym plain, Keysym shifted) { return {{{plain}, {shifted}}, 0, 1}; }

// Keys named as on a PC keyboard, a US group and (on most keys) a Russian-like second group.
KeymapModel pcKeys() {
    return {{
        {10, "AE01", {twoLevels('1', '!'), twoLevels('1', '!')}},
        {14, "AE05", {twoLevels('5', '%'), twoLevels('5', '%')}},
        {15, "AE06", {twoLevels('6', '^'), twoLevels('6', ':')}},
        {20, "AE11", {twoLevels('-', '_'), twoLevels('-', '_')}},
        {21, "AE12", {twoLevels('=', '+'), twoLevels('=', '+')}},
        // Shift gives the second level, a third modifier the third (Neo's brackets are so).
        {24, "AD01", {{{{'q'}, {'Q'}, {'@'}}, 0, 1}}},
        {34, "AD11", {twoLevels('[', '{'), twoLevels('%', kCyrillicHa)}},
        {35, "AD12", {twoLevels('+', '*')}},  // one group: the second wraps onto it
        {36, "RTRN", {{{{kReturn}}, 0, 0}}},  // one level, whatever Shift says
        {38, "AC01", {twoLevels('a', 'A'), twoLevels(kCyrillicEf, kCyrillicEF)}},
        {50, "LFSH", {}},  // no symbols
        {61, "AB10", {twoLevels('/', '?'), twoLevels('.', ',')}},
        {63, "KPMU", {twoLevels(kKpMultiply, kKpMultiply)}},
        {94, "LSGT", {{{{'<', '|'}, {'>'}}, 0, 1}}},  // two keysyms at one level
    }};
}

TEST(KeymapModel, KeyCarryingASymbol) {
    const KeymapModel map = pcKeys();
    struct Case {
        const char* what = "";
        Keysym symbol = 0;
        std::size_t group = 0;
        std::optional<Keycode> keycode;
    };
    const Case cases[] = {
        {"a key's first level before another key's second", '+', 0, 35},
        {"the only key, at its second level", '*', 0, 35},
        {"the second group: a key with one group wraps onto its first", '+', 1, 35},
        {"a group past every key's last wraps too", '+', 3, 35},
        {"the second group's own symbol", '.', 1, 61},
        {"the active group's second level before another group's first", '%', 0, 14},
        {"the first level of the active group before its second", '%', 1, 34},
        {"not in the active group: the key that has it in another", 'a', 1, 38},
        {"not in the active group: the symbol of the first group", '/', 1, 61},
        {"a symbol only the second group has, with the first active", kCyrillicEf, 0, 38},
        {"a level of three, no other key has it", '@', 0, 24},
        {"one of two keysyms at a level", '|', 0, 94},
        {"the keypad's own symbol", kKpMultiply, 0, 63},
        {"a symbol no key carries", kKpAdd, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyCarrying(map, c.symbol, c.group), c.keycode) << c.what;
    }
    EXPECT_EQ(keyCarrying(KeymapModel{}, '+', 0), std::nullopt) << "an empty map";
}

// The key that types a character in the group with Shift or without: never another group's
// (that types something else there), nor a level only another modifier reaches.
TEST(KeymapModel, KeyTypingACharacterInTheGroup) {
    const KeymapModel map = pcKeys();
    struct Case {
        const char* what;
        Keysym symbol;
        std::size_t group;
        Keycode keycode;  // 0: no key types it there
        bool shifted;
    };
    const Case cases[] = {
        {"unshifted", '-', 0, 20, false},
        {"with Shift", '!', 0, 10, true},
        {"unshifted before another key's Shift level", '+', 0, 35, false},
        {"on a key of one group, wrapped into the second", '*', 1, 35, true},
        {"the second group's own", kCyrillicEf, 1, 38, false},
        {"only in the other group", kCyrillicEf, 0, 0, false},
        {"only in the first group, the second active", 'a', 1, 0, false},
        {"the second group's own, with Shift", ',', 1, 61, true},
        {"a key whose type ignores Shift", kReturn, 0, 36, false},
        {"only at a level Shift does not reach", '@', 0, 0, false},
        {"only beside another keysym at its level", '<', 0, 0, false},
        {"the single keysym of the Shift level beside such a level", '>', 0, 94, true},
    };
    for (const Case& c : cases) {
        const auto key = keyTyping(map, c.symbol, {c.group});
        if (c.keycode == 0) {
            EXPECT_FALSE(key.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(key.has_value()) << c.what;
        EXPECT_EQ(key->keycode, c.keycode) << c.what;
        EXPECT_EQ(key->shifted, c.shifted) << c.what;
        EXPECT_EQ(symbolAt(map, key->keycode, {c.group}, c.shifted), c.symbol) << c.what;
    }
}

TEST(KeymapModel, SymbolAtAKeyAsItsTypeSays) {
    const KeymapModel map = pcKeys();
    struct Case {
        const char* what;
        Keycode keycode;
        std::size_t group;
        bool shifted;
        Keysym symbol;  // 0: none
    };
    const Case cases[] = {
        {"the first level", 15, 0, false, '6'},
        {"the Shift level", 15, 0, true, '^'},
        {"the Shift level of the second group", 15, 1, true, ':'},
        {"wrapped onto the only group", 35, 1, true, '*'},
        {"Shift on a key of one level gives that level", 36, 0, true, kReturn},
        {"the Shift level, not the third", 24, 0, true, 'Q'},
        {"a level of two keysyms gives none", 94, 0, false, 0},
        {"a key without symbols", 50, 0, false, 0},
        {"a keycode the map lacks", 200, 0, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(symbolAt(map, c.keycode, {c.group}, c.shifted), c.symbol) << c.what;
    }
}

TEST(KeymapModel, KeyNamed) {
    const KeymapModel map = pcKeys();
    EXPECT_EQ(keyNamed(map, "AE06"), 15U);
    EXPECT_EQ(keyNamed(map, "AB10"), 61U);
    EXPECT_EQ(keyNamed(map, "LFSH"), 50U) << "a key without symbols still has its place";
    EXPECT_EQ(keyNamed(map, "AE10"), std::nullopt) << "a place the map does not name";
    const KeymapModel unnamed{{{10, "", {twoLevels('1', '!')}}}};
    EXPECT_EQ(keyNamed(unnamed, "AE01"), std::nullopt) << "a map without names";
    EXPECT_EQ(keyNamed(unnamed, ""), std::nullopt) << "no name names an unnamed key";
}

}  // namespace
}  // namespace tovik::desktop
