/*
 * Turns key codes into US-layout characters. Digits, letters and keypad digits are runs of
 * consecutive codes, so the distance from the first code picks the character; the remaining keys
 * are listed one by one.
 */
#include "keys/us_characters.hpp"

#include <string_view>

namespace tovik {
namespace {

constexpr std::string_view kNumberRow = "0123456789";
// Must stay in step with kNumberRow, as one index serves both: 6 gives '^', 9 gives '(' and 0
// gives ')'.
constexpr std::string_view kShiftedNumberRow = ")!@#$%^&*(";

}  // namespace

char usCharacter(VirtualKey key, bool shifted) {
    if (key >= vk::Digit0 && key <= vk::Digit0 + 9) {
        return (shifted ? kShiftedNumberRow : kNumberRow)[key - vk::Digit0];
    }
    if (key >= vk::LetterA && key <= vk::LetterZ) {
        return static_cast<char>((shifted ? 'A' : 'a') + (key - vk::LetterA));
    }
    // Shift is ignored here, so a keypad digit gives the same character either way.
    if (key >= vk::Numpad0 && key <= vk::Numpad9) return kNumberRow[key - vk::Numpad0];
    switch (key) {
        case vk::Back: return '\b';
        case vk::Return: return '\r';
        case vk::Multiply: return '*';
        case vk::Add: return '+';
        case vk::Decimal: return '.';
        case vk::OemPlus: return shifted ? '+' : '=';
        case vk::OemMinus: return shifted ? '_' : '-';
        case vk::Oem2: return shifted ? '?' : '/';
        default: return 0;
    }
}

}  // namespace tovik
