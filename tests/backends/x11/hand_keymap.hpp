#pragma once
// What the tests' keyboard maps built by hand share: a key's symbols set, its one type in every
// group and each group's levels in order.
// gtest first: Xlib's macros (None among them) would clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/XKBlib.h>
// clang-format on

#include <vector>

namespace tovik::x11 {

inline void setKeyLevels(XkbDescPtr keymap, int keycode, int type,
                         const std::vector<std::vector<KeySym>>& groups) {
    const int count = static_cast<int>(groups.size());
    int types[XkbNumKbdGroups] = {type, type};
    EXPECT_EQ(
        XkbChangeTypesOfKey(keymap, keycode, count, XkbGroup1Mask | XkbGroup2Mask, types, nullptr),
        Success);
    const int width = count == 0 ? 0 : static_cast<int>(groups[0].size());
    KeySym* symbols = XkbResizeKeySyms(keymap, keycode, width * count);
    for (const auto& levels : groups) {
        for (const KeySym symbol : levels) *symbols++ = symbol;
    }
}

}  // namespace tovik::x11
