#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/portal_keyboard.hpp"
#include "support/fake_host.hpp"

namespace tovik::desktop {
namespace {

constexpr std::uint32_t kShiftL = 0xFFE1, kKeypad4 = 0xFFB4, kKeypad0 = 0xFFB0, kKeypad9 = 0xFFB9,
                        kKeypadDecimal = 0xFFAE, kKeypadMultiply = 0xFFAA;

struct SentKey {
    std::uint32_t keysym;
    bool down;
    // Lets whole vectors be compared, so a missing, extra or reordered key fails a test as a wrong
    // keysym does.
    bool operator==(const SentKey&) const = default;
};

class RecordingRemote final : public RemoteKeys {
public:
    std::vector<SentKey> keys;
    std::vector<std::size_t> flushes;  // how many keys had been sent at each flush

    void sendKeysym(std::uint32_t keysym, bool down) override { keys.push_back({keysym, down}); }
    // Stores the running total of keys, not the number since the last flush: {0, 2, 6} means two
    // keys before the second flush and four more before the third.
    void flush() override { flushes.push_back(keys.size()); }
};

class TableSymbols final : public KeysymSource {
public:
    std::map<VirtualKey, std::uint32_t> table{
        {vk::LShift, kShiftL},         {vk::LetterA + ('s' - 'a'), 's'},
        {vk::Digit0 + 9, '9'},         {vk::Numpad0 + 4, kKeypad4},
        {vk::Numpad0, kKeypad0},       {vk::Numpad0 + 9, kKeypad9},
        {vk::Decimal, kKeypadDecimal}, {vk::Multiply, kKeypadMultiply}};
    // The layout has every printable ASCII keysym but these, and of the others only these.
    std::set<std::uint32_t> missingAscii;
    std::set<std::uint32_t> others;
    std::uint32_t keysymFor(VirtualKey key) override {
        const auto found = table.find(key);
        return found == table.end() ? 0 : found->second;
    }
    bool carries(std::uint32_t keysym) override {
        return keysym < 0x7F ? !missingAscii.contains(keysym) : others.contains(keysym);
    }
};

struct PortalKeyboardTest : ::testing::Test {
    RecordingRemote remote;
    TableSymbols symbols;
    testing::RecordingKeyboard fallback;
    // Must stay below the three objects it is built from: members are initialised in the order
    // declared and destroyed in reverse, so these exist for the keyboard's whole life.
    PortalKeyboard keyboard{remote, symbols, fallback};

    // The flush ends the click: the keyboard counts waiting clicks by it, not by their key events.
    void click(VirtualKey key) {
        keyboard.press(key);
        keyboard.release(key);
        keyboard.flush();
    }
    // A shifted tap, as the keys give "(": Shift down, 9, Shift up, one flush.
    void shiftedNine() {
        keyboard.press(vk::LShift);
        keyboard.press(vk::Digit0 + 9);
        keyboard.release(vk::Digit0 + 9);
        keyboard.release(vk::LShift);
        keyboard.flush();
    }
    // Takes any callable and returns what it wrote. Tests that ignore the result use it to keep
    // the keyboard's messages out of the test output.
    static std::string stderrOf(auto&& action) {
        ::testing::internal::CaptureStderr();
        action();
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(PortalKeyboardTest, ClicksWhileTheDesktopAsksAreTypedInOrderOnceItAllows) {
    click(vk::LetterA + ('s' - 'a'));
    shiftedNine();
    EXPECT_TRUE(remote.keys.empty());
    EXPECT_TRUE(remote.flushes.empty());
    const std::string said = stderrOf([&] { keyboard.allowed(); });
    const std::vector<SentKey> expected{{'s', true}, {'s', false}, {kShiftL, true},
                                        {'9', true}, {'9', false}, {kShiftL, false}};
    EXPECT_EQ(remote.keys, expected);
    // The two held clicks go out with a single flush after the last key, 2 + 4 = 6, not with one
    // flush each.
    EXPECT_EQ(remote.flushes, std::vector<std::size_t>{6});
    // Two clicks, though six key events waited: the four of shiftedNine() end in one flush and
    // count as one.
    EXPECT_EQ(said,
              "tovik: remote interaction allowed: key events reach every application (2 waiting "
              "clicks typed)\n");
    EXPECT_TRUE(fallback.keys.empty());
}

TEST_F(PortalKeyboardTest, OnceAllowedEachClickGoesAtOnceAndIsFlushed) {
    stderrOf([&] { keyboard.allowed(); });
    click(vk::LetterA + ('s' - 'a'));
    shiftedNine();
    EXPECT_EQ(remote.keys.size(), 6U);
    // The 0 comes from allowed(), which flushes even with nothing waiting; then 2 keys after the
    // plain click and 2 + 4 = 6 after the shifted one.
    EXPECT_EQ(remote.flushes, (std::vector<std::size_t>{0, 2, 6}));
    EXPECT_TRUE(fallback.keys.empty());
}

// Keypad symbols would arrive as the keypad key with Shift, a cursor key; the main keyboard's
// digits and point type the same text whatever the lock states. First-level keypad symbols
// stay.
TEST_F(PortalKeyboardTest, KeypadDigitsAndTheDecimalGoAsTheMainKeyboardsSymbols) {
    stderrOf([&] { keyboard.allowed(); });
    // The symbol table gives 0xFFB4 for Numpad0 + 4, yet '4' is expected, so the keyboard must
    // replace what the table says. Multiply and LShift pass with the table's value unchanged.
    const std::vector<std::pair<VirtualKey, std::uint32_t>> cases{
        {vk::Numpad0, '0'}, {vk::Numpad0 + 4, '4'},          {vk::Numpad0 + 9, '9'},
        {vk::Decimal, '.'}, {vk::Multiply, kKeypadMultiply}, {vk::LShift, kShiftL}};
    for (const auto& [key, keysym] : cases) {
        // Only the press is sent, so after clearing, each case should leave exactly one key.
        remote.keys.clear();
        keyboard.press(key);
        // ASSERT, since the next line reads element 0 and must not run on an empty vector.
        ASSERT_EQ(remote.keys.size(), 1U) << "code " << int{key};
        EXPECT_EQ(remote.keys[0].keysym, keysym) << "code " << int{key};
    }
}

TEST_F(PortalKeyboardTest, ACodeWithoutAKeysymSendsNothing) {
    stderrOf([&] { keyboard.allowed(); });
    click(vk::Return);  // not in the table: the layout lacks it
    EXPECT_TRUE(remote.keys.empty());
}

TEST_F(PortalKeyboardTest, ARefusalDropsTheWaitingClicksSaysSoAndXTestTypesFromThen) {
    stderrOf([&] { keyboard.asking(); });
    click(vk::Numpad0 + 4);
    const std::string said = stderrOf([&] { keyboard.refused("the user declined"); });
    EXPECT_EQ(said,
              "tovik: remote interaction was not allowed (the user declined): 1 waiting clicks "
              "dropped, and key events now reach only X11 applications\n");
    EXPECT_TRUE(fallback.keys.empty());
    click(vk::Numpad0 + 4);
    EXPECT_TRUE(remote.keys.empty());
    EXPECT_EQ(fallback.keys,
              (std::vector<KeyEvent>{{vk::Numpad0 + 4, true}, {vk::Numpad0 + 4, false}}));
    EXPECT_EQ(fallback.flushes, std::vector<std::size_t>{2});
    // Said once: a later end of the session changes nothing.
    EXPECT_EQ(stderrOf([&] { keyboard.ended("the desktop closed the session"); }), "");
}

TEST_F(PortalKeyboardTest, TheSessionsEndIsSaidOnceAndXTestTypesFromThen) {
    stderrOf([&] { keyboard.allowed(); });
    click(vk::Numpad0);
    const std::string said = stderrOf([&] { keyboard.ended("the desktop closed the session"); });
    EXPECT_EQ(said,
              "tovik: remote interaction ended (the desktop closed the session): key events now "
              "reach only X11 applications\n");
    // Another reason, but the end was already told, so nothing more is printed.
    EXPECT_EQ(stderrOf([&] { keyboard.ended("the desktop portal ended"); }), "");
    click(vk::Numpad0);
    // Both are from the click before the end; the click after it adds its two events to the
    // fallback alone.
    EXPECT_EQ(remote.keys.size(), 2U);
    EXPECT_EQ(fallback.keys.size(), 2U);
}

// "(" as the keys give it: Shift, 9, on a US layout; through the portal its own keysym, which
// the compositor types on whatever layout the user has.
TEST_F(PortalKeyboardTest, AKeystrokeGoesAsItsTextsKeysymsThroughThePortalAndWholeToTheFallback) {
    const std::array<KeyEvent, 4> events{
        {{vk::LShift, true}, {vk::Digit0 + 9, true}, {vk::Digit0 + 9, false}, {vk::LShift, false}}};
    const Keystroke parenthesis{"(", events};
    stderrOf([&] { keyboard.allowed(); });
    keyboard.type(parenthesis);
    // Four key events become one down and up pair: Shift isn't sent, because the keysym already
    // names the shifted character.
    EXPECT_EQ(remote.keys, (std::vector<SentKey>{{'(', true}, {'(', false}}));
    stderrOf([&] { keyboard.ended("the desktop portal ended"); });
    keyboard.type(parenthesis);
    EXPECT_EQ(fallback.typed, "(");  // the fallback picks the keys for its layout itself
    EXPECT_EQ(remote.keys.size(), 2U);
}

// Each character of a keystroke's text as its own keysym, down and up: what the keys type on a
// US layout, whatever the US key events are.
TEST_F(PortalKeyboardTest, EachCharacterOfTheTextGoesAsItsOwnKeysym) {
    stderrOf([&] { keyboard.allowed(); });
    // Printable characters have their ASCII code as keysym. "\r" and "\b" don't go as 0x0D and
    // 0x08 but as the keysyms of Return and BackSpace, 0xFF0D and 0xFF08.
    const std::vector<std::pair<std::string, std::vector<std::uint32_t>>> cases{
        {"sum", {'s', 'u', 'm'}}, {"()", {'(', ')'}}, {"=", {'='}}, {"^", {'^'}}, {"\r", {0xFF0D}},
        {"\b", {0xFF08}},         {"7", {'7'}},       {"*", {'*'}}, {".", {'.'}}};
    for (const auto& [text, keysyms] : cases) {
        remote.keys.clear();
        // Without key events, so the text alone has to decide what is sent.
        keyboard.type({text, {}});
        std::vector<SentKey> expected;
        for (const std::uint32_t keysym : keysyms) {
            expected.push_back({keysym, true});
            expected.push_back({keysym, false});
        }
        EXPECT_EQ(remote.keys, expected) << "text \"" << text << '"';
    }
}

TEST_F(PortalKeyboardTest, AnEndBeforeConsentIsARefusal) {
    stderrOf([&] { keyboard.asking(); });
    click(vk::Numpad0);
    shiftedNine();
    const std::string said = stderrOf([&] { keyboard.ended("the desktop portal ended"); });
    EXPECT_EQ(said,
              "tovik: remote interaction was not allowed (the desktop portal ended): 2 waiting "
              "clicks dropped, and key events now reach only X11 applications\n");
    EXPECT_EQ(stderrOf([&] { keyboard.allowed(); }), "");
    click(vk::Numpad0);
    EXPECT_TRUE(remote.keys.empty());
    EXPECT_EQ(fallback.keys.size(), 2U);
}

TEST_F(PortalKeyboardTest, AskingIsSaidOnceTheDesktopIsAskedAndNotAfterARefusal) {
    EXPECT_EQ(stderrOf([&] { keyboard.asking(); }),
              "tovik: asking the desktop to allow remote interaction (it may show a dialog); keys "
              "clicked meanwhile are typed once it does\n");
    stderrOf([&] { keyboard.refused("the user declined"); });
    EXPECT_EQ(stderrOf([&] { keyboard.asking(); }), "");
}

// No portal, or one without a keyboard: nothing was asked, and the line says so.
TEST_F(PortalKeyboardTest, ADesktopThatOffersNoKeyboardIsSaidAsSuchAndXTestTypes) {
    click(vk::Numpad0);
    EXPECT_EQ(stderrOf([&] { keyboard.refused("the desktop portal offers no keyboard"); }),
              "tovik: the desktop offers no remote interaction (the desktop portal offers no "
              "keyboard): key events reach only X11 applications (1 waiting clicks dropped)\n");
    click(vk::Numpad0);
    EXPECT_TRUE(remote.keys.empty());
    EXPECT_EQ(fallback.keys.size(), 2U);
}

// A second answer from the desktop after the grant, refusing after all: the keyboard is gone,
// said once, and XTest types from then on.
TEST_F(PortalKeyboardTest, ARefusalAfterTheGrantIsAnEnd) {
    stderrOf([&] { keyboard.allowed(); });
    const std::string said = stderrOf([&] { keyboard.refused("the user declined"); });
    EXPECT_EQ(said,
              "tovik: remote interaction ended (the user declined): key events now reach only X11 "
              "applications\n");
    click(vk::Numpad0);
    EXPECT_TRUE(remote.keys.empty());
    EXPECT_EQ(fallback.keys.size(), 2U);
    EXPECT_EQ(stderrOf([&] { keyboard.ended("the desktop closed the session"); }), "");
}

// German has "^" only as a dead key, French "~" and "`" at the third level of a dead key...:
// a character the layout lacks goes as its dead key and Space where the layout has that dead
// key; one it has neither for goes as itself, said once.
TEST_F(PortalKeyboardTest, ACharacterOnlyADeadKeyGivesGoesAsTheDeadKeyAndSpace) {
    constexpr std::uint32_t kDeadCircumflex = 0xFE52, kDeadGrave = 0xFE50, kSpace = 0x20;
    symbols.missingAscii = {'^', '`', '~'};
    symbols.others = {kDeadCircumflex, kDeadGrave};
    stderrOf([&] { keyboard.allowed(); });
    struct Case {
        const char* text;
        std::vector<std::uint32_t> keysyms;
    };
    const Case cases[] = {
        {"^", {kDeadCircumflex, kSpace}},
        {"2^3", {'2', kDeadCircumflex, kSpace, '3'}},
        {"`", {kDeadGrave, kSpace}},
        {"~", {'~'}},  // no dead tilde either
        {"(", {'('}},
    };
    for (const Case& c : cases) {
        remote.keys.clear();
        const std::string said = stderrOf([&] { keyboard.type({c.text, {}}); });
        std::vector<SentKey> expected;
        for (const std::uint32_t keysym : c.keysyms) {
            expected.push_back({keysym, true});
            expected.push_back({keysym, false});
        }
        EXPECT_EQ(remote.keys, expected) << c.text;
        EXPECT_EQ(said,
                  std::string(c.text) == "~"
                      ? "tovik: no key of the layout types \"~\": the desktop may type nothing "
                        "for it\n"
                      : "")
            << c.text;
    }
    EXPECT_EQ(stderrOf([&] { keyboard.type({"~~", {}}); }), "");  // said once
}

}  // namespace
}  // namespace tovik::desktop
