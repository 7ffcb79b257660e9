/*
 * Compares the lines logged for one key with what the fixture expects and returns the differences
 * as readable text. checkTextOf does the shared pass: it collects the key events, reports focus
 * changes and unexpected lines, and compares the characters. checkKey then compares the collected
 * events too, while checkText drops them.
 */
#include "e2e/wine/key_check.hpp"

#include <cstdio>

namespace tovik::testing {
namespace {

using Kind = LogLine::Kind;

// Goes by the code, not the logged text, for control characters, whose text may be empty: 0x0D
// gives {Return}, and 0x1B, which has no name here, gives {U+001B}.
std::string notationOf(const LogLine& line) {
    switch (line.value) {
        case 0x0D: return "{Return}";
        case 0x08: return "{BackSpace}";
        default: break;
    }
    if (line.value < 0x20 || line.value == 0x7F) {
        char code[16];
        std::snprintf(code, sizeof code, "{U+%04X}", line.value);
        return code;
    }
    return line.text;
}

}  // namespace

std::vector<KeyEvent> asReported(const std::vector<KeyEvent>& sent) {
    std::vector<KeyEvent> reported = sent;
    for (KeyEvent& e : reported) {
        // Only expectations pass through here, so a left Shift code in the log itself still counts
        // as a difference.
        if (e.key == vk::LShift) e.key = vk::Shift;
    }
    return reported;
}

std::string typedText(std::span<const LogLine> received) {
    std::string text;
    for (const LogLine& line : received) {
        if (line.kind == Kind::Char) text += notationOf(line);
    }
    return text;
}

namespace {

// The problems of the lines but their key events, which go into events.
std::vector<std::string> checkTextOf(const ExpectedKey& expected, std::span<const LogLine> received,
                                     std::vector<KeyEvent>& events) {
    std::vector<std::string> problems;
    for (const LogLine& line : received) {
        switch (line.kind) {
            case Kind::KeyDown:
            case Kind::KeyUp:
                events.push_back({static_cast<VirtualKey>(line.value), line.kind == Kind::KeyDown});
                break;
            // Characters are not compared one by one; typedText joins them below, so a lost or
            // extra one shows in the whole string.
            case Kind::Char: break;
            case Kind::SetFocus:
            case Kind::KillFocus:
            case Kind::Activate: problems.push_back("the focus changed: " + line.raw); break;
            default: problems.push_back("unexpected line: " + line.raw); break;
        }
    }
    const std::string text = typedText(received);
    if (text != expected.arrives) {
        problems.push_back("characters differ: expected \"" + expected.arrives + "\", received \"" +
                           text + "\"");
    }
    return problems;
}

}  // namespace

std::vector<std::string> checkKey(const ExpectedKey& expected, std::span<const LogLine> received) {
    std::vector<KeyEvent> events;
    std::vector<std::string> problems = checkTextOf(expected, received, events);
    const std::string want = describe(asReported(expected.events));
    const std::string got = describe(events);
    if (got != want) {
        // Goes to the front, so that the key events are reported before the character and focus
        // problems already found.
        problems.insert(problems.begin(),
                        "key events differ\n      expected: " + want + "\n      received: " + got);
    }
    return problems;
}

std::vector<std::string> checkText(const ExpectedKey& expected, std::span<const LogLine> received) {
    // Filled only because checkTextOf needs somewhere to put the key events; they are not
    // compared.
    std::vector<KeyEvent> events;
    return checkTextOf(expected, received, events);
}

}  // namespace tovik::testing
