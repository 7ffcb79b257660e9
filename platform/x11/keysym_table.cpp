#include "platform/x11/keysym_table.hpp"

#include <X11/keysym.h>

#include <array>

namespace tovik::x11 {
namespace {

// Consecutive codes with consecutive symbols.
struct KeyRange {
    VirtualKey first, last;
    KeySym firstSymbol;
    KeySource source;
};

// Letters are their lower-case symbols, so the receiver's Caps Lock decides the case. Keypad
// digits and the decimal point need keys of their own: the keypad's keys give cursor keys
// while NumLock is off, and the keypad never touches the user's lock states.
constexpr std::array kRanges{
    KeyRange{vk::Back, vk::Back, XK_BackSpace, KeySource::Layout},
    KeyRange{vk::Return, vk::Return, XK_Return, KeySource::Layout},
    KeyRange{vk::Digit0, vk::Digit9, XK_0, KeySource::Layout},
    KeyRange{vk::LetterA, vk::LetterZ, XK_a, KeySource::Layout},
    KeyRange{vk::Numpad0, vk::Numpad9, XK_KP_0, KeySource::Spare},
    KeyRange{vk::Multiply, vk::Multiply, XK_KP_Multiply, KeySource::Layout},
    KeyRange{vk::Add, vk::Add, XK_KP_Add, KeySource::Layout},
    KeyRange{vk::Decimal, vk::Decimal, XK_KP_Decimal, KeySource::Spare},
    KeyRange{vk::LShift, vk::LShift, XK_Shift_L, KeySource::Layout},
    KeyRange{vk::OemPlus, vk::OemPlus, XK_equal, KeySource::Layout},
    KeyRange{vk::OemMinus, vk::OemMinus, XK_minus, KeySource::Layout},
    KeyRange{vk::Oem2, vk::Oem2, XK_slash, KeySource::Layout},
};

}  // namespace

std::optional<KeyMeaning> meaningOf(VirtualKey key) {
    for (const KeyRange& range : kRanges) {
        if (key >= range.first && key <= range.last) {
            return KeyMeaning{range.firstSymbol + (key - range.first), range.source};
        }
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
