// The shared keysym table names its symbols by number, without X11's header: each range's ends
// checked here against X11's own names, with where the keycode comes from.
#include <gtest/gtest.h>
// clang-format off
#include "platform/linux/keysym_table.hpp"
// clang-format on

#include <X11/X.h>
#include <X11/keysym.h>

#include <string>
#include <vector>

namespace {

using tovik::VirtualKey;
using tovik::desktop::KeySource;
namespace vk = tovik::vk;

// What meaningOf should give for one key. In the table below, position holds an XKB key name where
// the source is Position and is empty for the others.
struct Meaning {
    VirtualKey key;
    KeySym symbol;
    KeySource source;
    std::string position;
};

// The digit row starts at 1 and puts 0 after 9, so Digit0 sits at AE10 while Digit0 + 1 sits at
// AE01. That is why 0, 1 and 9 each have a row.
const std::vector<Meaning> kMeanings{
    {vk::Back, XK_BackSpace, KeySource::Layout, ""},
    {vk::Return, XK_Return, KeySource::Layout, ""},
    {vk::Digit0, XK_0, KeySource::Position, "AE10"},
    {static_cast<VirtualKey>(vk::Digit0 + 1), XK_1, KeySource::Position, "AE01"},
    {vk::Digit9, XK_9, KeySource::Position, "AE09"},
    {vk::LetterA, XK_a, KeySource::Layout, ""},
    {vk::LetterZ, XK_z, KeySource::Layout, ""},
    {vk::Numpad0, XK_KP_0, KeySource::Spare, ""},
    {vk::Numpad9, XK_KP_9, KeySource::Spare, ""},
    {vk::Multiply, XK_KP_Multiply, KeySource::Layout, ""},
    {vk::Add, XK_KP_Add, KeySource::Layout, ""},
    {vk::Decimal, XK_KP_Decimal, KeySource::Spare, ""},
    {vk::LShift, XK_Shift_L, KeySource::Layout, ""},
    {vk::OemPlus, XK_plus, KeySource::Layout, ""},
    {vk::OemMinus, XK_minus, KeySource::Layout, ""},
    {vk::Oem2, XK_slash, KeySource::Position, "AB10"},
};

TEST(KeysymTable, EveryRangeHasX11sSymbolsAndSources) {
    for (const Meaning& want : kMeanings) {
        SCOPED_TRACE(want.key);
        const auto meaning = tovik::desktop::meaningOf(want.key);
        // An ASSERT, because the lines below read through the optional and must not run on an
        // empty one.
        ASSERT_TRUE(meaning.has_value());
        EXPECT_EQ(meaning->symbol, want.symbol);
        EXPECT_EQ(meaning->source, want.source);
        EXPECT_EQ(meaning->position, want.position);
    }
    EXPECT_FALSE(tovik::desktop::meaningOf(vk::Shift).has_value());  // only LShift is sent
}

TEST(KeysymTable, SpareSymbolsAreTheKeypadDigitsThenTheDecimal) {
    std::vector<KeySym> want;
    // Counts on X11 numbering the keypad digits without gaps, so the loop yields ten symbols and
    // the decimal makes eleven.
    for (KeySym digit = XK_KP_0; digit <= XK_KP_9; ++digit) want.push_back(digit);
    want.push_back(XK_KP_Decimal);
    const auto spares = tovik::desktop::spareSymbols();
    // Compared as whole vectors, so order and count matter as well as the members.
    EXPECT_EQ(std::vector<KeySym>(spares.begin(), spares.end()), want);
}

}  // namespace
