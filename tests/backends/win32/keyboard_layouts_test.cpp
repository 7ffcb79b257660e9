// What the Windows keyboard sends on other keyboard layouts, through the recording seam: each
// key's text on each layout as the layout would type the calls, the exact calls where they
// differ from a US layout's, and the layout asked for once per click, of the foreground window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "backends/win32/recording_user32.hpp"
#include "keys/key_dispatch.hpp"
#include "platform/win32/keyboard/native_keyboard.hpp"
#include "support/key_fixture.hpp"

namespace tovik {
namespace {

using testing::FakeLayout;
using testing::RecordingUser32;

constexpr std::uint32_t kDead = testing::kDeadKey;

// The US layout with the characters that lie elsewhere on another one.
FakeLayout layoutLike(win32::Hkl handle, const std::map<char16_t, std::int16_t>& keyScans,
                      const std::map<std::uint32_t, std::uint32_t>& characters) {
    FakeLayout layout = testing::usLayout();
    layout.handle = handle;
    for (const auto& [character, scan] : keyScans) layout.keyScans[character] = scan;
    for (const auto& [key, character] : characters) layout.characters[key] = character;
    return layout;
}

// German: "(" ")" "/" "=" Shift with 8 9 7 0, "^" a dead key, the keypad's decimal a comma.
const FakeLayout kGerman = layoutLike(
    0x04070407, {{u'(', 0x138}, {u')', 0x139}, {u'/', 0x137}, {u'=', 0x130}, {u'^', 0xDC}},
    {{0xDC, kDead | '^'}, {0x6E, ','}});
// French: "(" on 5 and ")" on OEM_4 without Shift, "/" Shift with OEM_2, "^" dead.
const FakeLayout kFrench =
    layoutLike(0x040C040C, {{u'(', 0x35}, {u')', 0xDB}, {u'-', 0x36}, {u'/', 0x1BF}, {u'^', 0xDD}},
               {{0xDD, kDead | '^'}});
// Russian: no key types a Latin letter; "^" on no key either.
FakeLayout russian() {
    FakeLayout layout = layoutLike(0x04190419, {{u'/', 0x1DC}, {u'.', 0xBF}}, {{0x6E, ','}});
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) layout.keyScans.erase(letter);
    layout.keyScans.erase(u'^');
    return layout;
}
const FakeLayout kRussian = russian();
// A layout with the brackets on AltGr (Ctrl+Alt) only.
const FakeLayout kAltGrBrackets = layoutLike(0xF0010407, {{u'(', 0x638}, {u')', 0x639}}, {});

// The character a key types on the layout with or without Shift, as its table says.
char characterOf(const FakeLayout& layout, unsigned key, bool shifted) {
    if (key >= vk::Numpad0 && key <= vk::Numpad9) return static_cast<char>('0' + key - vk::Numpad0);
    switch (key) {
        case vk::Multiply: return '*';
        case vk::Add: return '+';
        case vk::Return: return '\r';
        case vk::Back: return '\b';
        case vk::Decimal: return static_cast<char>(layout.characters.at(vk::Decimal));
        default: break;
    }
    const int wanted = static_cast<int>(key | (shifted ? 0x100U : 0U));
    for (const auto& [character, scan] : layout.keyScans) {
        const auto it = layout.characters.find(static_cast<unsigned>(scan & 0xFF));
        const bool dead = it != layout.characters.end() && (it->second & kDead) != 0;
        if (scan == wanted && !dead) return static_cast<char>(character);
    }
    return '?';
}

// What the recorded calls type on the layout.
std::string typedOn(const FakeLayout& layout, const std::vector<std::string>& calls) {
    std::string text;
    bool shifted = false;
    for (const std::string& call : calls) {
        unsigned key = 0, scan = 0, flags = 0;
        unsigned long long extra = 0;
        if (std::sscanf(call.c_str(), "keybd_event(0x%X, %u, %u, %llu)", &key, &scan, &flags,
                        &extra) == 4) {
            const bool down = (flags & win32::user32::KeyEventKeyUp) == 0;
            if (key == vk::LShift) {
                shifted = down;
            } else if (down) {
                text += characterOf(layout, key, shifted);
            }
        } else if (std::sscanf(call.c_str(), "SendInput({0x%X, 0x%X, %u}", &key, &scan, &flags) ==
                   3) {
            text += static_cast<char>(scan);
        } else {
            text += "{" + call + "}";
        }
    }
    return text;
}

std::vector<std::string> keybdEvents(const std::vector<KeyEvent>& events) {
    std::vector<std::string> calls;
    for (const KeyEvent& e : events) {
        char call[48];
        std::snprintf(call, sizeof call, "keybd_event(0x%02X, 0, %u, 0)", e.key, e.down ? 0U : 2U);
        calls.emplace_back(call);
    }
    return calls;
}

struct Wired {
    explicit Wired(const FakeLayout& layout) { user32.layout = &layout; }
    void click(const std::string& group, int index) {
        clickKey(keyboard, *groupNamed(group), static_cast<std::int16_t>(index));
    }
    RecordingUser32 user32;
    win32::Win32Keyboard keyboard{user32};
};

TEST(Win32Layouts, OnAUsLayoutEveryKeySendsItsUsEventsExactly) {
    for (const auto& key : testing::expectedKeys()) {
        Wired wired(testing::usLayout());
        wired.click(key.group, key.index);
        EXPECT_EQ(wired.user32.calls, keybdEvents(key.events)) << key.group << " " << key.index;
    }
}

TEST(Win32Layouts, EveryKeyTypesItsTextOnEveryLayout) {
    for (const FakeLayout* layout :
         {&testing::usLayout(), &kGerman, &kFrench, &kRussian, &kAltGrBrackets}) {
        for (const auto& key : testing::expectedKeys()) {
            Wired wired(*layout);
            wired.click(key.group, key.index);
            EXPECT_EQ(typedOn(*layout, wired.user32.calls), testing::asKeystrokeText(key.arrives))
                << std::hex << layout->handle << " " << key.group << " " << key.index;
        }
    }
}

struct CallsCase {
    const char* what;
    const FakeLayout& layout;
    const char* group;
    int index;
    std::vector<std::string> calls;
};

const std::string kShiftDown = "keybd_event(0xA0, 0, 0, 0)";
const std::string kShiftUp = "keybd_event(0xA0, 0, 2, 0)";
std::string unicode(char c) {
    char call[96];
    std::snprintf(call, sizeof call, "SendInput({0x00, 0x%04X, 4}, {0x00, 0x%04X, 6})", c, c);
    return call;
}

TEST(Win32Layouts, KeysThatTypeOtherwiseOnALayoutSendItsKeysOrTheCharacters) {
    const std::vector<CallsCase> cases{
        {"German slash: Shift and 7",
         kGerman,
         "Label2",
         13,
         {kShiftDown, "keybd_event(0x37, 0, 0, 0)", "keybd_event(0x37, 0, 2, 0)", kShiftUp}},
        {"German point: the keypad's is a comma there, so the main keyboard's",
         kGerman,
         "Label2",
         14,
         {"keybd_event(0xBE, 0, 0, 0)", "keybd_event(0xBE, 0, 2, 0)"}},
        {"German caret: a dead key, so the character", kGerman, "Label1", 0, {unicode('^')}},
        {"German minus: the same key as on US",
         kGerman,
         "Label2",
         12,
         {"keybd_event(0xBD, 0, 0, 0)", "keybd_event(0xBD, 0, 2, 0)"}},
        {"German PI: the letters as on US, each bracket under a Shift of its own",
         kGerman,
         "Label1",
         3,
         {"keybd_event(0x50, 0, 0, 0)", "keybd_event(0x50, 0, 2, 0)", "keybd_event(0x49, 0, 0, 0)",
          "keybd_event(0x49, 0, 2, 0)", kShiftDown, "keybd_event(0x38, 0, 0, 0)",
          "keybd_event(0x38, 0, 2, 0)", kShiftUp, kShiftDown, "keybd_event(0x39, 0, 0, 0)",
          "keybd_event(0x39, 0, 2, 0)", kShiftUp}},
        {"French opening bracket: the 5 key without Shift",
         kFrench,
         "Label1",
         10,
         {"keybd_event(0x35, 0, 0, 0)", "keybd_event(0x35, 0, 2, 0)"}},
        {"Russian PI: Latin letters as characters, the brackets as on US",
         kRussian,
         "Label1",
         3,
         {unicode('p'), unicode('i'), kShiftDown, "keybd_event(0x39, 0, 0, 0)",
          "keybd_event(0x39, 0, 2, 0)", "keybd_event(0x30, 0, 0, 0)", "keybd_event(0x30, 0, 2, 0)",
          kShiftUp}},
        {"Russian digit: still the keypad's",
         kRussian,
         "Label2",
         0,
         {"keybd_event(0x61, 0, 0, 0)", "keybd_event(0x61, 0, 2, 0)"}},
        {"brackets on AltGr only: Ctrl and Alt could start a shortcut, so the character",
         kAltGrBrackets,
         "Label1",
         11,
         {unicode(')')}},
    };
    for (const CallsCase& c : cases) {
        Wired wired(c.layout);
        wired.click(c.group, c.index);
        EXPECT_EQ(wired.user32.calls, c.calls) << c.what;
    }
}

// The layout is the foreground window's thread's, asked once per click, and the characters are
// looked up in it.
TEST(Win32Layouts, EachClickAsksForTheForegroundThreadsLayoutOnce) {
    Wired wired(kGerman);
    wired.click("Label1", 10);
    wired.click("Label2", 0);  // a keypad digit types its digit on every layout: no lookup
    wired.click("Label1", 11);
    const std::vector<std::string> expected{
        "GetForegroundWindow()", "GetWindowThreadProcessId(1911)", "GetKeyboardLayout(42)",
        // Shift and 9 type ")" there; Shift and 8, which VkKeyScanExW gives, "("
        "ToUnicodeEx(0x39, Shift, 4, 0x04070407)", "VkKeyScanExW(0x28, 0x04070407)",
        "ToUnicodeEx(0x38, Shift, 4, 0x04070407)",
        // the next click asks again
        "GetForegroundWindow()", "GetWindowThreadProcessId(1911)", "GetKeyboardLayout(42)",
        "ToUnicodeEx(0x30, Shift, 4, 0x04070407)", "VkKeyScanExW(0x29, 0x04070407)",
        "ToUnicodeEx(0x39, Shift, 4, 0x04070407)"};
    EXPECT_EQ(wired.user32.lookups, expected);
}

// A dead key asked about is asked about again: where the system ignores the flag that keeps
// the keyboard state, the first call left the dead key waiting in this thread's state.
TEST(Win32Layouts, ADeadKeyAskedAboutIsTakenBackAtOnce) {
    Wired wired(kGerman);
    wired.click("Label1", 0);  // "^"
    const std::vector<std::string> expected{"GetForegroundWindow()",
                                            "GetWindowThreadProcessId(1911)",
                                            "GetKeyboardLayout(42)",
                                            "ToUnicodeEx(0x36, Shift, 4, 0x04070407)",
                                            "VkKeyScanExW(0x5E, 0x04070407)",
                                            "ToUnicodeEx(0xDC, -, 4, 0x04070407)",
                                            "ToUnicodeEx(0xDC, -, 4, 0x04070407)"};
    EXPECT_EQ(wired.user32.lookups, expected);
    EXPECT_EQ(wired.user32.calls, std::vector<std::string>{unicode('^')});
}

}  // namespace
}  // namespace tovik
