// The keys the Linux key planner plans over keymap models built by hand after us, de, tr, ara
// and de(neo), each in a lock state: the US events where they type the text there, each
// character on the key that types it where they do not, the program's own keys where no key
// does; the levels chosen with the locked modifiers (NumLock as neo's level-five lock, Caps
// Lock on tr's dotted and dotless i); the key each code presses.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/key_planner.hpp"

namespace tovik::desktop {

// As failures show them: "own 0x2a down", "layout 38 up", "spare 87 0xffb1 down".
void PrintTo(const PlannedEvent& event, std::ostream* out) {
    constexpr const char* kOwners[] = {"layout", "spare", "own"};
    *out << kOwners[static_cast<int>(event.key.owner)];
    if (event.key.owner != KeyOwner::Character) *out << " " << event.key.keycode;
    if (event.key.owner != KeyOwner::Layout)
        *out << " 0x" << std::hex << event.key.symbol << std::dec;
    *out << (event.down ? " down" : " up");
}

namespace {

// Keysyms beside ASCII's own (X11's keysymdef.h numbers).
constexpr Keysym kReturn = 0xff0d, kShiftL = 0xffe1, kKpEnd = 0xff9c, kKp1 = 0xffb1;
constexpr Keysym kKpMultiply = 0xffaa, kMultiply = 0xd7, kDegree = 0xb0, kHome = 0xff50;
constexpr Keysym kLeft = 0xff51, kDeadCircumflex = 0xfe52, kIdotless = 0x2b9;
constexpr Keysym kIabovedot = 0x2a9, kArabicSeen = 0x5d3, kLevelThreeShift = 0xfe03;

// Real modifiers as the maps of xkeyboard-config bind them: NumLock on Mod2, neo's
// LevelFive on Mod3, LevelThree on Mod5.
constexpr ModifierMask kNumLock = 1U << 4, kLevelFive = 1U << 5, kLevelThree = 1U << 7;

// Key types as xkeyboard-config defines them, as far as Shift, Caps Lock and NumLock go.
const KeyType kOneLevel{0, {{0, 0}}};
const KeyType kTwoLevel{kShiftMask, {{0, 0}, {kShiftMask, 1}}};
const KeyType kAlphabetic{kShiftMask | kLockMask, {{0, 0}, {kShiftMask, 1}, {kLockMask, 1}}};
const KeyType kKeypad{kShiftMask | kNumLock, {{0, 0}, {kNumLock, 1}}};
// Neo's: NumLock is its level-five lock, which LevelFive held undoes.
constexpr ModifierMask kNeoModifiers = kShiftMask | kLevelThree | kNumLock | kLevelFive;
const KeyType kNeoLevelFiveLock{kNeoModifiers,
                                {{0, 0},
                                 {kShiftMask, 1},
                                 {kNumLock, 4},
                                 {kNumLock | kShiftMask, 5},
                                 {kNumLock | kLevelFive, 0}}};
const KeyType kNeoAlphabeticLevelFiveLock{kNeoModifiers | kLockMask,
                                          {{0, 0},
                                           {kShiftMask, 1},
                                           {kLockMask, 1},
                                           {kNumLock, 4},
                                           {kNumLock | kShiftMask, 5},
                                           {kLockMask | kNumLock, 4},
                                           {kNumLock | kLevelFive, 0}}};

struct Key {
    Keycode keycode;
    const char* name;
    const KeyType* type;
    std::vector<Keysym> levels;  // one keysym a level, 0 for none
};

// A one-group map of the keys, in keycode order.
KeymapModel mapOf(const std::vector<Key>& keys) {
    KeymapModel map;
    for (const Key& key : keys) {
        KeyGroup group;
        for (const Keysym symbol : key.levels) {
            group.levels.push_back(symbol == 0 ? std::vector<Keysym>{} : std::vector{symbol});
        }
        for (const KeyType::Entry& entry : key.type->entries) {
            if (entry.modifiers == kShiftMask) group.shiftLevel = entry.level;
        }
        map.keys.push_back({key.keycode, key.name, {group}});
        map.types.push_back({*key.type});
    }
    return map;
}

// Keycodes as evdev numbers the keys.
KeymapModel us() {
    return mapOf({
        {10, "AE01", &kTwoLevel, {'1', '!'}},
        {15, "AE06", &kTwoLevel, {'6', '^'}},
        {18, "AE09", &kTwoLevel, {'9', '('}},
        {19, "AE10", &kTwoLevel, {'0', ')'}},
        {31, "AD08", &kAlphabetic, {'i', 'I'}},
        {33, "AD10", &kAlphabetic, {'p', 'P'}},
        {36, "RTRN", &kOneLevel, {kReturn}},
        {39, "AC02", &kAlphabetic, {'s', 'S'}},
        {46, "AC09", &kTwoLevel, {'l', 'L'}},  // a letter whose type leaves Caps Lock over
        {50, "LFSH", &kOneLevel, {kShiftL}},
        {63, "KPMU", &kOneLevel, {kKpMultiply}},
        {87, "KP1", &kKeypad, {kKpEnd, kKp1}},
    });
}

KeymapModel de() {
    return mapOf({
        {15, "AE06", &kTwoLevel, {'6', '&'}},
        {17, "AE08", &kTwoLevel, {'8', '('}},
        {18, "AE09", &kTwoLevel, {'9', ')'}},
        {29, "AD06", &kAlphabetic, {'z', 'Z'}},
        {49, "TLDE", &kTwoLevel, {kDeadCircumflex, kDegree}},
        {50, "LFSH", &kOneLevel, {kShiftL}},
        {52, "AB01", &kAlphabetic, {'y', 'Y'}},
    });
}

KeymapModel tr() {
    return mapOf({
        {17, "AE08", &kTwoLevel, {'8', '('}},
        {18, "AE09", &kTwoLevel, {'9', ')'}},
        {31, "AD08", &kAlphabetic, {kIdotless, 'I'}},
        {33, "AD10", &kAlphabetic, {'p', 'P'}},
        {48, "AC11", &kAlphabetic, {'i', kIabovedot}},
        {50, "LFSH", &kOneLevel, {kShiftL}},
    });
}

// Arabic letters, mirrored brackets.
KeymapModel ara() {
    return mapOf({
        {18, "AE09", &kTwoLevel, {'9', ')'}},
        {19, "AE10", &kTwoLevel, {'0', '('}},
        {39, "AC02", &kAlphabetic, {kArabicSeen, 0}},
        {50, "LFSH", &kOneLevel, {kShiftL}},
        {87, "KP1", &kKeypad, {kKpEnd, kKp1}},
    });
}

// Its brackets only at the third level; with NumLock its letters give cursor keys.
KeymapModel neo() {
    return mapOf({
        {10, "AE01", &kNeoLevelFiveLock, {'1', kDegree, 0, 0, 0xaa, 0}},
        {38, "AC01", &kNeoAlphabeticLevelFiveLock, {'u', 'U', '\\', 0, kHome, kHome}},
        {40, "AC03", &kNeoAlphabeticLevelFiveLock, {'i', 'I', '/', 0, kLeft, kLeft}},
        {48, "AC11", &kNeoLevelFiveLock, {'y', 'Y', '(', 0, 0, 0}},
        {50, "LFSH", &kTwoLevel, {kShiftL, 0}},
        {51, "BKSL", &kOneLevel, {kLevelThreeShift}},
        {63, "KPMU", &kNeoLevelFiveLock, {kKpMultiply, kKpMultiply, 0, 0, kMultiply, 0}},
    });
}

PlannedKey layoutKey(Keycode keycode) { return {KeyOwner::Layout, keycode, 0}; }
PlannedKey spare(Keycode standIn, Keysym symbol) { return {KeyOwner::Spare, standIn, symbol}; }
PlannedKey own(Keysym character) { return {KeyOwner::Character, 0, character}; }

using Events = std::vector<PlannedEvent>;
Events tap(PlannedKey key) { return {{key, true}, {key, false}}; }
Events shifted(Keycode shift, PlannedKey key) {
    return {{layoutKey(shift), true}, {key, true}, {key, false}, {layoutKey(shift), false}};
}
Events operator+(Events first, const Events& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The keypad's US events for a text: letters and keypad keys tapped, brackets and the caret
// with the left Shift.
std::vector<KeyEvent> usEventsOf(std::string_view text) {
    std::vector<KeyEvent> events;
    const auto tapKey = [&](VirtualKey key) {
        events.push_back({key, true});
        events.push_back({key, false});
    };
    for (const char c : text) {
        const auto shiftedKey = [&](VirtualKey key) {
            events.push_back({vk::LShift, true});
            tapKey(key);
            events.push_back({vk::LShift, false});
        };
        if (c >= 'a' && c <= 'z') tapKey(vk::letter(static_cast<char>(c - 'a' + 'A')));
        if (c >= '0' && c <= '9') tapKey(vk::numpad(c));
        if (c == '*') tapKey(vk::Multiply);
        if (c == '\r') tapKey(vk::Return);
        if (c == '(') shiftedKey(vk::Digit0 + 9);
        if (c == ')') shiftedKey(vk::Digit0);
        if (c == '^') shiftedKey(vk::Digit6);
    }
    return events;
}

TEST(KeyPlanner, PlansAKeystrokeAsTheLayoutAndItsLocksType) {
    struct Case {
        const char* what = "";
        KeymapModel map;
        KeyState state;
        std::string text;
        Events planned;
    };
    const Case cases[] = {
        {"us: the US events on the letters' keys",
         us(),
         {},
         "sip",
         tap(layoutKey(39)) + tap(layoutKey(31)) + tap(layoutKey(33))},
        {"us with Caps Lock: the letters' type takes the lock, the same keys",
         us(),
         {0, kLockMask},
         "sip",
         tap(layoutKey(39)) + tap(layoutKey(31)) + tap(layoutKey(33))},
        {"us with Caps Lock on a type that leaves it over: the receiver makes it upper case",
         us(),
         {0, kLockMask},
         "l",
         tap(layoutKey(46))},
        {"us: brackets with Shift on the number row",
         us(),
         {},
         "()",
         shifted(50, layoutKey(18)) + shifted(50, layoutKey(19))},
        {"us: a keypad digit on a key of its own, the layout's keypad key standing in",
         us(),
         {},
         "1",
         tap(spare(87, kKp1))},
        {"us with NumLock: a keypad digit on a key of its own still",
         us(),
         {0, kNumLock},
         "1",
         tap(spare(87, kKp1))},
        {"us: the keypad's * types *", us(), {}, "*", tap(layoutKey(63))},
        {"us: Enter", us(), {}, "\r", tap(layoutKey(36))},
        {"de: y is where de has it", de(), {}, "y", tap(layoutKey(52))},
        {"de: ( is Shift with 8, so each character on its key",
         de(),
         {},
         "(",
         shifted(50, layoutKey(17))},
        {"de: ^ only as a dead key, so on a key of the program's own",
         de(),
         {},
         "^",
         tap(own('^'))},
        {"tr: i on the dotted i's key", tr(), {}, "pi", tap(layoutKey(33)) + tap(layoutKey(48))},
        {"tr with Caps Lock: I from the dotless i's key, never İ",
         tr(),
         {0, kLockMask},
         "pi",
         tap(layoutKey(33)) + tap(layoutKey(31))},
        {"tr with Caps Lock: the brackets after the letters keep their keys",
         tr(),
         {0, kLockMask},
         "i(",
         tap(layoutKey(31)) + shifted(50, layoutKey(17))},
        {"ara: a Latin letter on a key of the program's own", ara(), {}, "s", tap(own('s'))},
        {"ara: mirrored brackets, each on the key that types it",
         ara(),
         {},
         "()",
         shifted(50, layoutKey(19)) + shifted(50, layoutKey(18))},
        {"ara: a keypad digit on a key of its own", ara(), {}, "1", tap(spare(87, kKp1))},
        {"neo: the keypad's * types *", neo(), {}, "*", tap(layoutKey(63))},
        {"neo: u on its key", neo(), {}, "u", tap(layoutKey(38))},
        {"neo with NumLock: the keypad's * gives × there, so * on a key of its own",
         neo(),
         {0, kNumLock},
         "*",
         tap(own('*'))},
        {"neo with NumLock: letters give cursor keys there, so keys of their own",
         neo(),
         {0, kNumLock},
         "ui",
         tap(own('u')) + tap(own('i'))},
        {"neo with NumLock and Caps Lock: U from a key of its own",
         neo(),
         {0, kNumLock | kLockMask},
         "u",
         tap(own('u'))},
        {"neo with Caps Lock: U on the u key", neo(), {0, kLockMask}, "u", tap(layoutKey(38))},
    };
    for (const Case& c : cases) {
        const std::vector<KeyEvent> usEvents = usEventsOf(c.text);
        const KeyPlanner planner(c.map, c.state);
        const Keystroke keystroke{c.text, usEvents};
        EXPECT_EQ(planner.plan(keystroke), c.planned) << c.what;
        EXPECT_EQ(planner.plan(keystroke), c.planned) << c.what << ", planned again";
    }
}

// Keystrokes that end on the same key pressed (a digit and the bracket its key gives with
// Shift, a bracket alone and at the end of the pair) are kept apart however often they come,
// in any order: each gives what a planner new to it gives.
TEST(KeyPlanner, KeepsEachKeystrokesPlanApart) {
    const auto tapped = [](int key) {
        const auto code = static_cast<VirtualKey>(key);
        return std::vector<KeyEvent>{{code, true}, {code, false}};
    };
    const std::vector<std::pair<std::string, std::vector<KeyEvent>>> keystrokes{
        {"9", tapped(vk::Digit0 + 9)},
        {"(", usEventsOf("(")},
        {")", usEventsOf(")")},
        {"()", usEventsOf("()")},
        {"0", tapped(vk::Digit0)}};
    const KeyPlanner planner(de(), {});
    for (const bool backwards : {false, true}) {
        for (std::size_t i = 0; i < keystrokes.size(); ++i) {
            const auto& [text, events] = keystrokes[backwards ? keystrokes.size() - 1 - i : i];
            const Keystroke keystroke{text, events};
            EXPECT_EQ(planner.plan(keystroke), KeyPlanner(de(), {}).plan(keystroke))
                << text << (backwards ? ", planned again" : "");
        }
    }
}

TEST(KeyPlanner, TheKeyEachCodePresses) {
    struct Case {
        const char* what = "";
        KeymapModel map;
        VirtualKey key = 0;
        PlannedKey planned;
    };
    KeymapModel withOwnKey = us();
    withOwnKey.keys.push_back({200, "TK00", {{{{kKp1}}, 0, 0}}});
    withOwnKey.types.push_back({kOneLevel});
    const Case cases[] = {
        {"a letter: the key carrying it", de(), vk::letter('Z'), layoutKey(29)},
        {"a number-row digit: the place, whatever it carries", de(), vk::Digit0 + 9, layoutKey(18)},
        {"a keypad digit: a key of its own, the layout's standing in", us(), vk::Numpad1,
         spare(87, kKp1)},
        {"a keypad digit where no key carries it: nothing stands in", de(), vk::Numpad1,
         spare(0, kKp1)},
        {"a keypad digit the map gives a key of its own", withOwnKey, vk::Numpad1, layoutKey(200)},
        {"a letter no key carries", ara(), vk::letter('S'), layoutKey(0)},
        {"a code the keypad never sends", us(), 0x07, layoutKey(0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyPlanner(c.map, {}).keyFor(c.key), c.planned) << c.what;
    }
}

// What a keyboard naming keys by symbol sends: the first level, whatever is locked.
TEST(KeyPlanner, TheSymbolOfACodeIgnoresTheLocks) {
    const KeyPlanner locked(neo(), {0, kNumLock | kLockMask});
    EXPECT_EQ(locked.symbolFor(vk::Multiply), kKpMultiply);
    EXPECT_EQ(locked.symbolFor(vk::letter('U')), 'u');
    EXPECT_EQ(locked.symbolFor(vk::Numpad1), kKp1) << "a spare symbol as it is";
    EXPECT_EQ(locked.symbolFor(vk::letter('Q')), 0U) << "no key carries it";
}

}  // namespace
}  // namespace tovik::desktop
