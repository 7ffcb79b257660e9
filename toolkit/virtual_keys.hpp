// The keys a keypad click sends, numbered as Windows numbers its virtual keys: the Windows
// backend passes them on as they are, the others look each one up in their own key tables.
#pragma once

#include <cstdint>

namespace tovik {

using VirtualKey = std::uint8_t;

// Named without the VK_ prefix because <windows.h> defines those names as macros.
namespace vk {
inline constexpr VirtualKey Back = 0x08;
inline constexpr VirtualKey Return = 0x0D;
inline constexpr VirtualKey Shift = 0x10;  // what a receiver reports for either Shift
inline constexpr VirtualKey Digit0 = 0x30;
inline constexpr VirtualKey Digit6 = 0x36;
inline constexpr VirtualKey Digit9 = 0x39;
inline constexpr VirtualKey LetterA = 0x41;
inline constexpr VirtualKey LetterZ = 0x5A;
inline constexpr VirtualKey Numpad0 = 0x60;
inline constexpr VirtualKey Numpad1 = 0x61;
inline constexpr VirtualKey Numpad2 = 0x62;
inline constexpr VirtualKey Numpad3 = 0x63;
inline constexpr VirtualKey Numpad4 = 0x64;
inline constexpr VirtualKey Numpad5 = 0x65;
inline constexpr VirtualKey Numpad6 = 0x66;
inline constexpr VirtualKey Numpad7 = 0x67;
inline constexpr VirtualKey Numpad8 = 0x68;
inline constexpr VirtualKey Numpad9 = 0x69;
inline constexpr VirtualKey Multiply = 0x6A;
inline constexpr VirtualKey Add = 0x6B;
inline constexpr VirtualKey Decimal = 0x6E;
inline constexpr VirtualKey LShift = 0xA0;
inline constexpr VirtualKey OemPlus = 0xBB;
inline constexpr VirtualKey OemMinus = 0xBD;
inline constexpr VirtualKey Oem2 = 0xBF;

// The code of an upper-case letter 'A'..'Z'.
constexpr VirtualKey letter(char upper) { return static_cast<VirtualKey>(LetterA + (upper - 'A')); }
// The keypad code of a digit '0'..'9'.
constexpr VirtualKey numpad(char digit) { return static_cast<VirtualKey>(Numpad0 + (digit - '0')); }
}  // namespace vk

}  // namespace tovik
