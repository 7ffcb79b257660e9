#include "platform/linux/keysym_table.hpp"

#include <array>
#include <cstdio>

namespace tovik::desktop {
namespace {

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
// VK_OEM_MINUS are "the + key" and "the - key" for every layout. The symbols are X11's numbers,
// named beside them.
// clang-format off
constexpr std::array kRanges{
    KeyRange{vk::Back,     vk::Back,     0xff08, KeySource::Layout},              // XK_BackSpace
    KeyRange{vk::Return,   vk::Return,   0xff0d, KeySource::Layout},              // XK_Return
    KeyRange{vk::Digit0,   vk::Digit0,   0x0030, KeySource::Position, "AE", 10},  // XK_0
    KeyRange{static_cast<VirtualKey>(vk::Digit0 + 1),
                           vk::Digit9,   0x0031, KeySource::Position, "AE", 1},   // XK_1
    KeyRange{vk::LetterA,  vk::LetterZ,  0x0061, KeySource::Layout},              // XK_a
    KeyRange{vk::Numpad0,  vk::Numpad9,  0xffb0, KeySource::Spare},               // XK_KP_0
    KeyRange{vk::Multiply, vk::Multiply, 0xffaa, KeySource::Layout},              // XK_KP_Multiply
    KeyRange{vk::Add,      vk::Add,      0xffab, KeySource::Layout},              // XK_KP_Add
    KeyRange{vk::Decimal,  vk::Decimal,  0xffae, KeySource::Spare},               // XK_KP_Decimal
    KeyRange{vk::LShift,   vk::LShift,   0xffe1, KeySource::Layout},              // XK_Shift_L
    KeyRange{vk::OemPlus,  vk::OemPlus,  0x002b, KeySource::Layout},              // XK_plus
    KeyRange{vk::OemMinus, vk::OemMinus, 0x002d, KeySource::Layout},              // XK_minus
    KeyRange{vk::Oem2,     vk::Oem2,     0x002f, KeySource::Position, "AB", 10},  // XK_slash
};
// clang-format on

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
