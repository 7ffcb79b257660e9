// The end-to-end comparison must reject every way a key can arrive wrong, and accept the one
// way a real Windows receiver reports a right key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "e2e/wine/key_check.hpp"

namespace tovik::testing {
namespace {

// Finds a key by its group and its index in that group. An unknown pair throws, so a mistyped name
// fails the test instead of comparing against some other key.
const ExpectedKey& fixtureKey(const std::string& group, int index) {
    const auto& keys = expectedKeys();
    const auto it = std::find_if(keys.begin(), keys.end(), [&](const ExpectedKey& key) {
        return key.group == group && key.index == index;
    });
    if (it == keys.end()) throw std::runtime_error("no such key in the fixture");
    return *it;
}

// Uses the receiver log's own parser, so these tests cover parsing and comparison together.
std::vector<LogLine> parsed(const std::vector<std::string>& lines) {
    std::vector<LogLine> out;
    for (const std::string& line : lines) out.push_back(parseLogLine(line));
    return out;
}

// What a receiver on Windows logs for "Sum": VK_SHIFT for the left Shift, one WM_CHAR per
// character-producing key-down.
const std::vector<std::string> kSumArrived{
    "WM_KEYDOWN vk=53", "WM_CHAR code=0073 text=s", "WM_KEYUP vk=53",
    "WM_KEYDOWN vk=55", "WM_CHAR code=0075 text=u", "WM_KEYUP vk=55",
    "WM_KEYDOWN vk=4D", "WM_CHAR code=006D text=m", "WM_KEYUP vk=4D",
    "WM_KEYDOWN vk=10", "WM_KEYDOWN vk=39",         "WM_CHAR code=0028 text=(",
    "WM_KEYUP vk=39",   "WM_KEYDOWN vk=30",         "WM_CHAR code=0029 text=)",
    "WM_KEYUP vk=30",   "WM_KEYUP vk=10",
};

// Puts each problem on its own line; an empty result means that checkKey found nothing wrong.
std::string joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    return all;
}

// Enter and Backspace are logged with an empty text, so they match only because typedText names
// them from their codes 000D and 0008.
TEST(KeyCheck, AcceptsExactlyWhatAWindowReportsForARightKey) {
    EXPECT_EQ(joined(checkKey(fixtureKey("Label1", 2), parsed(kSumArrived))), "");
    EXPECT_EQ(
        joined(checkKey(fixtureKey("Label4", 0),
                        parsed({"WM_KEYDOWN vk=0D", "WM_CHAR code=000D text=", "WM_KEYUP vk=0D"}))),
        "");
    EXPECT_EQ(
        joined(checkKey(fixtureKey("Label4", 1),
                        parsed({"WM_KEYDOWN vk=08", "WM_CHAR code=0008 text=", "WM_KEYUP vk=08"}))),
        "");
}

// One way to damage a good log: spoil edits the lines in place, and reported is a part of the
// message that must then appear.
struct Fault {
    const char* what;
    std::function<void(std::vector<std::string>&)> spoil;
    const char* reported;
};

TEST(KeyCheck, ReportsEveryWayTheSumKeyCanArriveWrong) {
    // The edits address kSumArrived by position: 0 to 8 are the letters s, u and m, three lines
    // each, 9 and 16 are Shift down and up, 10 to 12 the opening bracket and 13 to 15 the closing
    // one. Swapping 13 and 15, for example, puts the closing bracket's key-up before its key-down.
    // Adding or moving a line in kSumArrived shifts these positions.
    const std::vector<Fault> faults{
        {"left Shift reported as sent, not as a window reports it",
         [](auto& log) {
             // Both Shift lines change together, so the code is the only difference; VK_LSHIFT is
             // A0, and the comparison expects 10.
             log[9] = "WM_KEYDOWN vk=A0";
             log[16] = "WM_KEYUP vk=A0";
         },
         "key events differ"},
        {"a key event lost", [](auto& log) { log.erase(log.begin() + 2); }, "key events differ"},
        {"a key event twice", [](auto& log) { log.insert(log.begin(), log[0]); },
         "key events differ"},
        {"two key events swapped", [](auto& log) { std::swap(log[13], log[15]); },
         "key events differ"},
        {"Shift released between the brackets",
         [](auto& log) { log.insert(log.begin() + 13, "WM_KEYUP vk=10"); }, "key events differ"},
        {"upper-case letters", [](auto& log) { log[1] = "WM_CHAR code=0053 text=S"; },
         "characters differ: expected \"sum()\", received \"Sum()\""},
        {"a character lost", [](auto& log) { log.erase(log.begin() + 14); },
         "characters differ: expected \"sum()\", received \"sum(\""},
        {"the focus went away", [](auto& log) { log.insert(log.begin() + 5, "WM_KILLFOCUS"); },
         "the focus changed: WM_KILLFOCUS"},
        {"the window was deactivated",
         [](auto& log) { log.insert(log.begin() + 5, "WM_ACTIVATE state=0"); },
         "the focus changed: WM_ACTIVATE state=0"},
        {"a system key", [](auto& log) { log.push_back("WM_SYSKEYDOWN vk=12"); },
         "unexpected line: WM_SYSKEYDOWN vk=12"},
        {"a garbled line", [](auto& log) { log[0] = "WM_KEYDOWN vk=zz"; },
         "unexpected line: WM_KEYDOWN vk=zz"},
    };
    for (const Fault& fault : faults) {
        // Each fault starts from a fresh copy, so the edits do not add up and the positions stay
        // valid.
        std::vector<std::string> log = kSumArrived;
        fault.spoil(log);
        // Looks for a part of the joined text because one fault can cause several problems: the
        // garbled key-down is an unexpected line and also leaves its key event missing.
        EXPECT_NE(joined(checkKey(fixtureKey("Label1", 2), parsed(log))).find(fault.reported),
                  std::string::npos)
            << fault.what;
    }
}

TEST(KeyCheck, OnlyTheLeftShiftIsMapped) {
    // Only the left Shift becomes VK_SHIFT; a Shift around a key that sends none is a fault.
    const std::vector<KeyEvent> sent{{vk::LShift, true},
                                     {vk::Digit6, true},
                                     {vk::Digit6, false},
                                     {vk::LShift, false},
                                     {vk::Numpad1, true}};
    // Both the press and the release of Shift are mapped, while the digit and the keypad key keep
    // their codes and their order.
    const std::vector<KeyEvent> reported{{vk::Shift, true},
                                         {vk::Digit6, true},
                                         {vk::Digit6, false},
                                         {vk::Shift, false},
                                         {vk::Numpad1, true}};
    EXPECT_EQ(asReported(sent), reported);
    // The character is an ordinary 1 and the Shift pair is balanced; any reported problem
    // satisfies this check, whatever its wording.
    EXPECT_NE(
        joined(checkKey(fixtureKey("Label2", 0),
                        parsed({"WM_KEYDOWN vk=10", "WM_KEYDOWN vk=61", "WM_CHAR code=0031 text=1",
                                "WM_KEYUP vk=61", "WM_KEYUP vk=10"}))),
        "");
}

TEST(ReceiverLog, ParsesEveryLineTheReceiverWrites) {
    // The text here is a single trailing space, which the parser must keep, or a typed space would
    // arrive as nothing.
    const LogLine space = parseLogLine("WM_CHAR code=0020 text= ");
    EXPECT_EQ(space.kind, LogLine::Kind::Char);
    EXPECT_EQ(space.value, 0x20U);
    EXPECT_EQ(space.text, " ");
    // A character outside ASCII comes back as its UTF-8 text.
    EXPECT_EQ(parseLogLine("WM_CHAR code=2190 text=\u2190").text, "\u2190");
    // The vk field is read as hexadecimal without a prefix.
    EXPECT_EQ(parseLogLine("WM_KEYUP vk=BF").value, 0xBFU);
    EXPECT_EQ(parseLogLine("WM_ACTIVATE state=2").value, 2U);
    EXPECT_EQ(parseLogLine("ready hwnd=00020044").kind, LogLine::Kind::Ready);
    // The message name must match as a whole word, not just as a prefix.
    EXPECT_EQ(parseLogLine("WM_KEYDOWNX vk=41").kind, LogLine::Kind::Unknown);
    // A known name without its vk field is Unknown too, so checkKey reports such a line as
    // unexpected instead of taking it for a key event.
    EXPECT_EQ(parseLogLine("WM_KEYDOWN").kind, LogLine::Kind::Unknown);
}

}  // namespace
}  // namespace tovik::testing
