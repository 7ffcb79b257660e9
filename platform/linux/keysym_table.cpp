#include "platform/linux/keysym_table.hpp"

#include <array>
#include <cstdio>

namespace tovik::desktop {
namespace {

// The keysyms the ranges start at (XK_BackSpace, XK_Return, XK_0, XK_1, XK_a, XK_KP_0,
// XK_KP_Multiply, XK_KP_Add, XK_KP_Decimal, XK_Shift_L, XK_plus, XK_minus, XK_slash).
constexpr Keysym kBackSpace = 0xff08;
constexpr Keysym kReturn = 0xff0d;
constexpr Keysym kDigit0 = 0x0030;
constexpr Keysym kDigit1 = 0x0031;
constexpr Keysym kLetterA = 0x0061;
constexpr Keysym kKeypad0 = 0xffb0;
constexpr Keysym kKeypadMultiply = 0xffaa;
constexpr Keysym kKeypadAdd = 0xffab;
constexpr Keysym kKeypadDecimal = 0xffae;
constexpr Keysym kShiftLeft = 0xffe1;
constexpr Keysym kPlus = 0x002b;
constexpr Keysym kMinus = 0x002d;
constexpr Keysym kSlash = 0x002f;

// Consecutive codes with consecutive symbols (and, for Position, consecutive key names in one
// row of the keyboard).
struct KeyRange {
    VirtualKey first{}, last{};
    Keysym firstSymbol{};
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
    KeyRange{vk::Back, vk::Back, kBackSpace, KeySource::Layout},
    KeyRange{vk::Return, vk::Return, kReturn, KeySource::Layout},
    KeyRange{vk::Digit0, vk::Digit0, kDigit0, KeySource::Position, "AE", 10},
    KeyRange{static_cast<VirtualKey>(vk::Digit0 + 1), vk::Digit9, kDigit1, KeySource::Position,
             "AE", 1},
    KeyRange{vk::LetterA, vk::LetterZ, kLetterA, KeySource::Layout},
    KeyRange{vk::Numpad0, vk::Numpad9, kKeypad0, KeySource::Spare},
    KeyRange{vk::Multiply, vk::Multiply, kKeypadMultiply, KeySource::Layout},
    KeyRange{vk::Add, vk::Add, kKeypadAdd, KeySource::Layout},
    KeyRange{vk::Decimal, vk::Decimal, kKeypadDecimal, KeySource::Spare},
    KeyRange{vk::LShift, vk::LShift, kShiftLeft, KeySource::Layout},
    KeyRange{vk::OemPlus, vk::OemPlus, kPlus, KeySource::Layout},
    KeyRange{vk::OemMinus, vk::OemMinus, kMinus, KeySource::Layout},
    KeyRange{vk::Oem2, vk::Oem2, kSlash, KeySource::Position, "AB", 10},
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

std::vector<Keysym> spareSymbols() {
    std::vector<Keysym> symbols;
    for (const KeyRange& range : kRanges) {
        if (range.source != KeySource::Spare) continue;
        for (int key = range.first; key <= range.last; ++key) {
            symbols.push_back(range.firstSymbol + (key - range.first));
        }
    }
    return symbols;
}

}  // namespace tovik::desktop
