// What every key types, against the expected events kept as data in tests/fixtures.
#include <gtest/gtest.h>

#include <set>

#include "keys/key_dispatch.hpp"
#include "keys/key_tables.hpp"
#include "keys/keystrokes.hpp"
#include "support/fake_host.hpp"
#include "support/key_fixture.hpp"

namespace tovik {
namespace {

using testing::describe;
using testing::expectedKeys;
using testing::KeyEvent;
using testing::RecordingKeyboard;

// Clicks keys on a recording keyboard and compares the events, the typed text and the flushes with
// the fixture data or with rules that hold for every row. Each call here uses a new recorder, so
// no events carry over from one key to the next. The fixture tests check what a key sends; the
// coverage test ties the fixture to the key tables, so a row added to only one of them fails.
std::vector<KeyEvent> eventsOf(KeyGroup group, int index) {
    RecordingKeyboard keyboard;
    clickKey(keyboard, group, static_cast<std::int16_t>(index));
    return keyboard.keys;
}

TEST(KeySequences, EveryKeyEmitsItsExpectedEventsAndShowsItsCaption) {
    // Without this an empty fixture would pass, since the loop would check nothing.
    ASSERT_FALSE(expectedKeys().empty());
    for (const auto& expected : expectedKeys()) {
        SCOPED_TRACE(expected.group + " " + std::to_string(expected.index));
        const auto group = groupNamed(expected.group);
        ASSERT_TRUE(group.has_value());
        EXPECT_EQ(describe(eventsOf(*group, expected.index)), describe(expected.events));
        // Asserted, not expected, because the next line dereferences the row.
        ASSERT_NE(findKey(*group, expected.index), nullptr);
        EXPECT_EQ(findKey(*group, expected.index)->caption, expected.caption);
    }
}

// What each key is meant to type, on every layout, is what its US events type: "Ini" types
// int(), Enter and Backspace their control characters.
TEST(KeySequences, EveryKeyIsMeantToTypeWhatItsEventsTypeOnAUsLayout) {
    for (const auto& expected : expectedKeys()) {
        RecordingKeyboard keyboard;
        clickKey(keyboard, *groupNamed(expected.group), static_cast<std::int16_t>(expected.index));
        EXPECT_EQ(keyboard.typed, testing::asKeystrokeText(expected.arrives))
            << expected.group << " " << expected.index << " " << expected.caption;
    }
}

TEST(KeySequences, FixtureCoversEveryRowOfEveryGroupOnce) {
    std::set<std::pair<std::string, int>> seen;
    for (const auto& expected : expectedKeys()) {
        // insert reports false for a pair already present, so a key listed twice in the fixture
        // fails here.
        EXPECT_TRUE(seen.insert({expected.group, expected.index}).second) << expected.caption;
    }
    for (const KeyGroup group : kKeyGroups) {
        for (std::size_t i = 0; i < keyTable(group).size(); ++i) {
            EXPECT_TRUE(seen.count({std::string(groupName(group)), static_cast<int>(i)}))
                << groupName(group) << " " << i;
        }
    }
    // 12 + 16 + 14 + 2 rows. As the loop found every table row, a larger count means the fixture
    // names a key that no table has.
    EXPECT_EQ(seen.size(), 44U);
}

TEST(KeySequences, GroupsHaveTheirFixedSizes) {
    EXPECT_EQ(keyTable(KeyGroup::Functions).size(), 12U);
    EXPECT_EQ(keyTable(KeyGroup::Digits).size(), 16U);
    EXPECT_EQ(keyTable(KeyGroup::Trigonometry).size(), 14U);
    EXPECT_EQ(keyTable(KeyGroup::Editing).size(), 2U);
}

TEST(KeySequences, LongAndUnusualRows) {
    // Seven letters at two events each make 14, and the brackets under one held Shift add 6.
    EXPECT_EQ(eventsOf(KeyGroup::Functions, 9).size(), 20U);      // Avrg: AVERAGE()
    EXPECT_EQ(eventsOf(KeyGroup::Trigonometry, 13).size(), 16U);  // Log10: keypad 1 and 0 inside
    EXPECT_EQ(eventsOf(KeyGroup::Functions, 2).size(), 12U);      // Sum

    // Built from the same operations, so order is checked as well as number: two taps give four
    // events and 括号 six, ten in all.
    RecordingKeyboard twoTapsAndBrackets;
    tap(twoTapsAndBrackets, vk::letter('P'));
    tap(twoTapsAndBrackets, vk::letter('I'));
    括号(twoTapsAndBrackets);
    EXPECT_EQ(eventsOf(KeyGroup::Functions, 3), twoTapsAndBrackets.keys);  // PI
}

TEST(KeySequences, IndexWithoutARowEmitsNothing) {
    for (const KeyGroup group : kKeyGroups) {
        const int size = static_cast<int>(keyTable(group).size());
        // Both sides of the valid range, then the limits of the 16-bit index that clickKey takes.
        for (const int index : {-1, size, size + 1, -32768, 32767}) {
            EXPECT_TRUE(eventsOf(group, index).empty()) << groupName(group) << " " << index;
        }
    }
}

TEST(KeySequences, EverySequenceReleasesEveryKeyItPressesAndNeverUsesGenericShift) {
    for (const KeyGroup group : kKeyGroups) {
        for (std::size_t i = 0; i < keyTable(group).size(); ++i) {
            // A multiset, so a key pressed twice before its release would need two releases to
            // balance.
            std::multiset<VirtualKey> held;
            for (const KeyEvent& e : eventsOf(group, static_cast<int>(i))) {
                EXPECT_NE(e.key, vk::Shift);
                if (e.down) {
                    held.insert(e.key);
                } else {
                    // Must stop the test here: find would return end() below, and erasing that is
                    // undefined. Erasing by iterator also removes one press, where erasing by
                    // value would drop them all.
                    ASSERT_TRUE(held.count(e.key)) << "up without down: " << int{e.key};
                    held.erase(held.find(e.key));
                }
            }
            EXPECT_TRUE(held.empty()) << groupName(group) << " " << i;
        }
    }
}

TEST(Keystrokes, OperationsPressAndReleaseInOrderAndLeaveTheFlushToTheClick) {
    RecordingKeyboard keyboard;
    tap(keyboard, vk::Return);
    shiftedTap(keyboard, vk::Digit6);
    括号(keyboard);
    // Each entry is the key code in hex, then d for down or u for up. Shift (A0) encloses the 6,
    // and one hold of it spans both brackets.
    EXPECT_EQ(describe(keyboard.keys), "0Dd 0Du A0d 36d 36u A0u A0d 39d 39u 30d 30u A0u");
    EXPECT_EQ(keyboard.typed, "\r^()");
    EXPECT_TRUE(keyboard.flushes.empty());
}

// A click's events go out together: one flush, after the last of them; a key without a row
// sends nothing and flushes nothing.
TEST(KeySequences, EachClickFlushesOnceAfterItsWholeSequence) {
    for (const KeyGroup group : kKeyGroups) {
        for (std::size_t i = 0; i < keyTable(group).size(); ++i) {
            RecordingKeyboard keyboard;
            clickKey(keyboard, group, static_cast<std::int16_t>(i));
            // The recorder notes how many events had been sent at each flush. For Sum, with 12
            // events, the list must be {12}: a second flush would add an entry, and an early one
            // would give a smaller number.
            EXPECT_EQ(keyboard.flushes, std::vector<std::size_t>{keyboard.keys.size()})
                << groupName(group) << " " << i;
        }
        RecordingKeyboard keyboard;
        // The table's size is the first index past its last row.
        clickKey(keyboard, group, static_cast<std::int16_t>(keyTable(group).size()));
        EXPECT_TRUE(keyboard.flushes.empty()) << groupName(group);
    }
}

}  // namespace
}  // namespace tovik
