// The keymap the Wayland keyboard uploads and the keys it presses, built from layouts of
// xkb-data as a seat would announce them.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "keys/key_dispatch.hpp"
#include "platform/wayland/keyboard/key_modifiers.hpp"
#include "platform/wayland/keyboard/keypad_keymap.hpp"
#include "support/key_fixture.hpp"

namespace tovik::wayland {
namespace {

struct KeypadKeymapTest : ::testing::Test {
    // A layout's keymap as libxkbcommon writes it, as a compositor hands it to its clients.
    std::string seatKeymap(const char* layout) const {
        const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
        const XkbKeymap keymap{
            xkb_keymap_new_from_names(context_.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS)};
        EXPECT_NE(keymap, nullptr) << layout;
        if (!keymap) return {};
        const std::unique_ptr<char, void (*)(void*)> text(
            xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1), std::free);
        return text.get();
    }

    KeypadKeymap built(std::string_view seat) const {
        auto keymap = KeypadKeymap::build(context_.get(), seat, everyTypedCharacter());
        EXPECT_TRUE(keymap.has_value());
        return std::move(*keymap);
    }

    static std::string nameOf(const KeypadKeymap& keymap, VirtualKey key) {
        const xkb_keycode_t keycode = keymap.keycodeFor(key);
        if (keycode == XKB_KEYCODE_INVALID) return "(none)";
        const char* name = xkb_keymap_key_get_name(keymap.keymap(), keycode);
        return name != nullptr ? name : "(unnamed)";
    }

    XkbContext context_{xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES)};
};

// Every level of every layout of the key gives this one symbol.
bool givesOnly(xkb_keymap* keymap, xkb_keycode_t key, xkb_keysym_t symbol) {
    if (xkb_keymap_num_layouts_for_key(keymap, key) == 0) return false;
    for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts_for_key(keymap, key);
         ++layout) {
        for (xkb_level_index_t level = 0;
             level < xkb_keymap_num_levels_for_key(keymap, key, layout); ++level) {
            const xkb_keysym_t* symbols = nullptr;
            if (xkb_keymap_key_get_syms_by_level(keymap, key, layout, level, &symbols) != 1 ||
                symbols[0] != symbol) {
                return false;
            }
        }
    }
    return true;
}

// A key of the seat's own that gives the symbol alone already is used as it is (US has one for
// KP_Decimal); the others are bound where the seat has no key.
TEST_F(KeypadKeymapTest, KeypadDigitsGetKeysOfTheirOwnAtKeycodesTheSeatLeftFree) {
    const std::string seat = seatKeymap("us");
    const XkbKeymap source{xkb_keymap_new_from_string(
        context_.get(), seat.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS)};
    const KeypadKeymap keymap = built(seat);
    struct Spare {
        VirtualKey key;
        xkb_keysym_t symbol;
    };
    const Spare spares[] = {
        {vk::Numpad0, XKB_KEY_KP_0}, {vk::Numpad1, XKB_KEY_KP_1},       {vk::Numpad5, XKB_KEY_KP_5},
        {vk::Numpad9, XKB_KEY_KP_9}, {vk::Decimal, XKB_KEY_KP_Decimal},
    };
    for (const Spare& spare : spares) {
        const xkb_keycode_t keycode = keymap.keycodeFor(spare.key);
        ASSERT_NE(keycode, XKB_KEYCODE_INVALID) << int{spare.key};
        EXPECT_LE(keycode, 255U) << "X11 clients know no higher keycode";
        EXPECT_TRUE(givesOnly(keymap.keymap(), keycode, spare.symbol))
            << int{spare.key} << " at keycode " << keycode;
        EXPECT_TRUE(xkb_keymap_num_layouts_for_key(source.get(), keycode) == 0 ||
                    givesOnly(source.get(), keycode, spare.symbol))
            << "keycode " << keycode << " had another key of the seat's own";
    }
    // Each its own key.
    EXPECT_NE(keymap.keycodeFor(vk::Numpad0), keymap.keycodeFor(vk::Numpad1));
    EXPECT_NE(keymap.keycodeFor(vk::Numpad9), keymap.keycodeFor(vk::Decimal));
}

TEST_F(KeypadKeymapTest, LayoutKeysAreFoundWhereTheSeatsLayoutHasThem) {
    struct Case {
        const char* layout;
        VirtualKey key;
        const char* keyName;
    };
    const Case cases[] = {
        // Places on the keyboard, whatever the layout has there.
        {"us", vk::Digit0, "AE10"},
        {"us", static_cast<VirtualKey>(vk::Digit0 + 1), "AE01"},
        {"fr", vk::Digit9, "AE09"},
        {"us", vk::Oem2, "AB10"},
        {"de", vk::Oem2, "AB10"},
        // Keys carrying a symbol, at the lowest level any key has it.
        {"us", vk::LetterA, "AC01"},
        {"fr", vk::LetterA, "AD01"},
        {"de", vk::letter('Z'), "AD06"},
        {"us", vk::OemPlus, "AE12"},
        {"de", vk::OemPlus, "AD12"},
        {"us", vk::OemMinus, "AE11"},
        {"de", vk::OemMinus, "AB10"},
        {"us", vk::Multiply, "KPMU"},
        {"us", vk::Add, "KPAD"},
        {"us", vk::LShift, "LFSH"},
        {"us", vk::Back, "BKSP"},
        {"de", vk::Return, "RTRN"},
    };
    for (const Case& c : cases) {
        const KeypadKeymap keymap = built(seatKeymap(c.layout));
        EXPECT_EQ(nameOf(keymap, c.key), c.keyName) << c.layout << " code " << int{c.key};
    }
}

// The key events of every keystroke of a click, as the keypad's keyboard sends them.
class EventsKeyboard final : public Keyboard {
public:
    explicit EventsKeyboard(const KeypadKeymap& keymap) : keymap_(keymap) {}
    std::vector<KeycodeEvent> events;

    void press(VirtualKey key) override { events.push_back({keymap_.keycodeFor(key), true}); }
    void release(VirtualKey key) override { events.push_back({keymap_.keycodeFor(key), false}); }
    void type(const Keystroke& keystroke) override {
        for (const KeycodeEvent& event : keymap_.eventsFor(keystroke)) events.push_back(event);
    }
    void flush() override {}

private:
    const KeypadKeymap& keymap_;
};

// What the events type into a client that has the keymap, no lock on, in the first layout.
std::string typedBy(const KeypadKeymap& keymap, const std::vector<KeycodeEvent>& events) {
    const XkbState state{xkb_state_new(keymap.keymap())};
    std::string text;
    for (const KeycodeEvent& event : events) {
        if (event.down) {
            std::array<char, 16> utf8{};
            xkb_state_key_get_utf8(state.get(), event.keycode, utf8.data(), utf8.size());
            text += utf8.data();
        }
        xkb_state_update_key(state.get(), event.keycode, event.down ? XKB_KEY_DOWN : XKB_KEY_UP);
    }
    return text;
}

// Every key types its text on each layout, in the keypad's keymap built from the seat's; on US
// with the US keys.
TEST_F(KeypadKeymapTest, EveryKeyTypesItsTextOnEveryLayout) {
    struct Layout {
        const char* layout;
        const char* variant;
    };
    const Layout layouts[] = {{"us", ""},    {"de", ""},  {"fr", ""},
                              {"es", ""},    {"jp", ""},  {"us", "dvorak"},
                              {"de", "neo"}, {"ara", ""}, {"ru,us", ""}};
    for (const Layout& l : layouts) {
        const xkb_rule_names names{"evdev", "pc105", l.layout, l.variant, ""};
        const XkbKeymap seat{
            xkb_keymap_new_from_names(context_.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS)};
        ASSERT_NE(seat, nullptr) << l.layout << " " << l.variant;
        const std::unique_ptr<char, void (*)(void*)> text(
            xkb_keymap_get_as_string(seat.get(), XKB_KEYMAP_FORMAT_TEXT_V1), std::free);
        const KeypadKeymap keymap = built(text.get());
        for (const auto& key : testing::expectedKeys()) {
            EventsKeyboard keyboard(keymap);
            clickKey(keyboard, *groupNamed(key.group), static_cast<std::int16_t>(key.index));
            EXPECT_EQ(typedBy(keymap, keyboard.events), testing::asKeystrokeText(key.arrives))
                << l.layout << "(" << l.variant << ") " << key.group << " " << key.index;
        }
    }
}

TEST_F(KeypadKeymapTest, OnAUsLayoutEveryKeyPressesTheKeysItsUsEventsName) {
    const KeypadKeymap keymap = built(seatKeymap("us"));
    for (const auto& key : testing::expectedKeys()) {
        EventsKeyboard typed(keymap);
        clickKey(typed, *groupNamed(key.group), static_cast<std::int16_t>(key.index));
        std::vector<KeycodeEvent> us;
        for (const KeyEvent& event : key.events)
            us.push_back({keymap.keycodeFor(event.key), event.down});
        EXPECT_EQ(typed.events, us) << key.group << " " << key.index;
    }
}

// The seat's plain keymap put back on the keypad's keyboard (a sway reload) is not its own.
TEST_F(KeypadKeymapTest, OnlyItsOwnKeymapIsItsOwn) {
    const std::string us = seatKeymap("us");
    const KeypadKeymap keymap = built(us);
    EXPECT_TRUE(keymap.isOwn(context_.get(), keymap.text() + '\0'));
    EXPECT_FALSE(keymap.isOwn(context_.get(), us));
    EXPECT_FALSE(keymap.isOwn(context_.get(), seatKeymap("de")));
}

// Where the first layout has no Latin letters, each letter is a key of the keypad's own, so
// that it types in the keypad's layout.
TEST_F(KeypadKeymapTest, LettersTheFirstLayoutLacksGetKeysOfTheirOwn) {
    const KeypadKeymap keymap = built(seatKeymap("ru,us"));
    for (const char letter : {'a', 's', 'x'}) {
        const xkb_keycode_t keycode = keymap.keycodeFor(vk::letter(static_cast<char>(letter - 32)));
        EXPECT_LE(keycode, 255U) << letter;
        EXPECT_TRUE(givesOnly(keymap.keymap(), keycode, xkb_utf32_to_keysym(letter))) << letter;
    }
}

TEST_F(KeypadKeymapTest, CodesTheKeypadNeverSendsPressNothing) {
    const KeypadKeymap keymap = built(seatKeymap("us"));
    for (const VirtualKey key : {VirtualKey{0x00}, VirtualKey{0x1B}, vk::Shift, VirtualKey{0xFF}}) {
        EXPECT_EQ(keymap.keycodeFor(key), XKB_KEYCODE_INVALID) << int{key};
    }
}

TEST_F(KeypadKeymapTest, OnlyAnotherLayoutOfTheSeatAsksForANewBuild) {
    const std::string us = seatKeymap("us");
    const KeypadKeymap keymap = built(us);
    // The compositor gives the seat the keymap of whichever keyboard typed last.
    EXPECT_FALSE(keymap.outdatedBy(context_.get(), us)) << "the keymap it was built from";
    EXPECT_FALSE(keymap.outdatedBy(context_.get(), keymap.text() + '\0')) << "its own";
    EXPECT_TRUE(keymap.outdatedBy(context_.get(), seatKeymap("de")));
    EXPECT_FALSE(keymap.outdatedBy(context_.get(), "not a keymap"));
}

TEST_F(KeypadKeymapTest, ItsOwnKeymapAnnouncedBackIsUsedAsItIs) {
    const KeypadKeymap first = built(seatKeymap("us"));
    const KeypadKeymap again = built(first.text());
    EXPECT_EQ(again.text(), first.text());
    for (const VirtualKey key : {vk::Numpad0, vk::Numpad7, vk::Decimal, vk::LetterA}) {
        EXPECT_EQ(again.keycodeFor(key), first.keycodeFor(key)) << int{key};
    }
}

// A keymap with a key on every keycode up to 255, each a modifier's (which the keypad never
// takes for a key of its own): the keypad's digits then fall back on the layout's keypad keys.
std::string fullKeymap() {
    std::string keycodes, symbols;
    for (int keycode = 8; keycode <= 255; ++keycode) {
        const std::string name = "<K" + std::to_string(keycode) + ">";
        keycodes += name + " = " + std::to_string(keycode) + ";\n";
        symbols +=
            "key " + name + (keycode == 90 ? " { [ KP_Insert, KP_0 ] };\n" : " { [ Hyper_L ] };\n");
    }
    return "xkb_keymap {\nxkb_keycodes { minimum = 8; maximum = 255;\n" + keycodes +
           "};\nxkb_types { include \"complete\" };\nxkb_compat { include \"complete\" };\n"
           "xkb_symbols {\n" +
           symbols + "};\n};\n";
}

TEST_F(KeypadKeymapTest, WithNoKeycodeFreeTheLayoutsKeypadKeyStandsIn) {
    ::testing::internal::CaptureStderr();
    const KeypadKeymap keymap = built(fullKeymap());
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(keymap.keycodeFor(vk::Numpad0), 90U);
    EXPECT_EQ(keymap.keycodeFor(vk::Numpad1), XKB_KEYCODE_INVALID) << "no key carries KP_1";
    EXPECT_NE(told.find("NumLock"), std::string::npos) << told;
}

TEST_F(KeypadKeymapTest, ShiftIsReportedAsAModifierWhileItsKeyIsDown) {
    const KeypadKeymap keymap = built(seatKeymap("us"));
    KeyModifiers modifiers(keymap.keymap());
    const xkb_mod_index_t shift = xkb_keymap_mod_get_index(keymap.keymap(), XKB_MOD_NAME_SHIFT);
    const xkb_keycode_t shiftKey = keymap.keycodeFor(vk::LShift);
    const xkb_keycode_t digit = keymap.keycodeFor(vk::Digit9);

    const auto down = modifiers.keyChanged(shiftKey, true);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->depressed, 1U << shift);
    EXPECT_EQ(down->locked, 0U) << "no lock state changes";
    EXPECT_FALSE(modifiers.keyChanged(digit, true).has_value()) << "a digit changes nothing";
    EXPECT_FALSE(modifiers.keyChanged(digit, false).has_value());
    const auto up = modifiers.keyChanged(shiftKey, false);
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(*up, Modifiers{});
}

}  // namespace
}  // namespace tovik::wayland
