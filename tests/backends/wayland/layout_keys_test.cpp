// The keymap model read from a keymap libxkbcommon compiled from text: every keycode, its name,
// its layouts' levels (several keysyms at one level too), and the levels its key type gives
// with no modifier and with Shift.
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>

#include "platform/wayland/keyboard/layout_keys.hpp"
#include "platform/wayland/keyboard/xkb_handles.hpp"
#include "support/keymap_print.hpp"

namespace tovik::wayland {
namespace {

// Right Alt gives the third level, so FOUR_LEVEL's LevelThree entries count.
constexpr const char* kKeymap = R"(xkb_keymap {
xkb_keycodes { minimum = 8; maximum = 20;
    <AE01> = 10; <RTRN> = 11; <AD01> = 12; <AC01> = 13; <LSGT> = 14; <LFSH> = 15; <RALT> = 16; };
xkb_types { include "complete" };
xkb_compat { include "complete" };
xkb_symbols {
    key <AE01> { symbols[Group1] = [ 1, exclam ], symbols[Group2] = [ 1, quotedbl ] };
    key <RTRN> { [ Return ] };
    key <AD01> { type = "FOUR_LEVEL", [ q, Q, at, Greek_OMEGA ] };
    key <AC01> { [ a, A ] };
    key <LSGT> { [ { less, bar }, greater ] };
    key <RALT> { [ ISO_Level3_Shift ] };
    modifier_map Mod5 { <RALT> };
};
};)";

TEST(LayoutKeys, ModelOfAKeymap) {
    const XkbContext context{xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES)};
    const XkbKeymap keymap{xkb_keymap_new_from_string(
        context.get(), kKeymap, XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS)};
    ASSERT_NE(keymap, nullptr);
    const desktop::KeymapModel model = modelOf(keymap.get());
    ASSERT_FALSE(model.keys.empty());
    for (std::size_t i = 0; i < model.keys.size(); ++i) {
        EXPECT_EQ(model.keys[i].keycode, xkb_keymap_min_keycode(keymap.get()) + i);
    }
    EXPECT_EQ(model.keys.back().keycode, xkb_keymap_max_keycode(keymap.get()));
    struct Case {
        const char* what = "";
        desktop::KeymapKey key;
    };
    const Case cases[] = {
        {"two layouts of two levels, Shift the second",
         {10,
          "AE01",
          {{{{XKB_KEY_1}, {XKB_KEY_exclam}}, 0, 1}, {{{XKB_KEY_1}, {XKB_KEY_quotedbl}}, 0, 1}}}},
        {"one level: Shift gives it too", {11, "RTRN", {{{{XKB_KEY_Return}}, 0, 0}}}},
        {"four levels: Shift alone the second",
         {12, "AD01", {{{{XKB_KEY_q}, {XKB_KEY_Q}, {XKB_KEY_at}, {XKB_KEY_Greek_OMEGA}}, 0, 1}}}},
        {"two keysyms at a level",
         {14, "LSGT", {{{{XKB_KEY_less, XKB_KEY_bar}, {XKB_KEY_greater}}, 0, 1}}}},
        {"a key without symbols", {15, "LFSH", {}}},
    };
    for (const Case& c : cases) {
        const auto key = std::ranges::find(model.keys, c.key.keycode, &desktop::KeymapKey::keycode);
        ASSERT_NE(key, model.keys.end()) << c.what;
        EXPECT_EQ(*key, c.key) << c.what;
    }
}

}  // namespace
}  // namespace tovik::wayland
