#include "platform/x11/keyboard/keysym_table.hpp"

#include <X11/keysym.h>

#include <array>
#include <cstdio>

namespace tovik::x11 {
namespace {

// Consecutive codes with consecutive symbols (and, for Position, consecutive key names in one
// row of the keyboard).
struct KeyRange {
    VirtualKey first{}, last{};
    KeySym firstSymbol{};
    KeySource source{};
    const char* row = "";  // Position: the row of the XKB key names ("AE" is the number row)
    int firstColumn = 0;
};

// Letters are their lower-case symbols, so the receiver's Caps Lock decides the case. Keypad
// digits and the decimal point need keys of their own: the keypad's keys give cursor keys
// while NumLock is off, and the keypad never touches the user's lock states. The number-row
// digits and VK_OEM_2 are places on the keyboard on Windows, not symbols; VK_OEM_PLUS and
// VK_OEM_MINUS are "the + key" and "the - key" for every layout.
constexpr std::array kRanges{
    KeyRange{vk::Back, vk::Back, XK_BackSpace, KeySource::Layout},
    KeyRange{vk::Return, vk::Return, XK_Return, KeySource::Layout},
    KeyRange{vk::Digit0, vk::Digit0, XK_0, KeySource::Position, "AE", 10},
    KeyRange{static_cast<VirtualKey>(vk::Digit0 + 1), vk::Digit9, XK_1, KeySource::Position, "AE",
             1},
    KeyRange{vk::LetterA, vk::LetterZ, XK_a, KeySource::Layout},
    KeyRange{vk::Numpad0, vk::Numpad9, XK_KP_0, KeySource::Spare},
    KeyRange{vk::Multiply, vk::Multiply, XK_KP_Multiply, KeySource::Layout},
    KeyRange{vk::Add, vk::Add, XK_KP_Add, KeySource::Layout},
    KeyRange{vk::Decimal, vk::Decimal, XK_KP_Decimal, KeySource::Spare},
    KeyRange{vk::LShift, vk::LShift, XK_Shift_L, KeySource::Layout},
    KeyRange{vk::OemPlus, vk::OemPlus, XK_plus, KeySource::Layout},
    KeyRange{vk::OemMinus, vk::OemMinus, XK_minus, KeySource::Layout},
    KeyRange{vk::Oem2, vk::Oem2, XK_slash, KeySource::Position, "AB", 10},
};

std::string keyName(const char* row, int column) {
    std::array<char, 8> name{};
    std::snprintf(name.data(), name.size(), "%s%02d", row, column);
    return name.data();
}

}  // namespace

std::optional<KeyMeaning> meaningOf(VirtualKey key) {
    for (const KeyRange& range : kRanges) {
        if (key < range.first || key > range.last) continue;
        const int offset = key - range.first;
        KeyMeaning meaning{range.firstSymbol + offset, range.source, {}};
        if (range.source == KeySource::Position) {
            meaning.position = keyName(range.row, range.firstColumn + offset);
        }
        return meaning;
    }
    return std::nullopt;
}

std::vector<KeySym> spareSymbols() {
    std::vector<KeySym> symbols;
    for (const KeyRange& range : kRanges) {
        if (range.source != KeySource::Spare) continue;
        for (int key = range.first; key <= range.last; ++key) {
            symbols.push_back(range.firstSymbol + (key - range.first));
        }
    }
    return symbols;
}

}  // namespace tovik::x11
