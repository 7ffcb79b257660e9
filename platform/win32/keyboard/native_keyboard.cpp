#include "platform/win32/keyboard/native_keyboard.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace tovik::win32 {
namespace {

// VkKeyScanExW's high byte: the Shift state the character needs.
constexpr unsigned kShiftBit = 0x01;

// Keypad digits type digits, the keypad's "*" and "+" and Enter and Backspace the same, on
// every layout, whatever NumLock says.
bool sameOnEveryLayout(VirtualKey key) {
    return (key >= vk::Numpad0 && key <= vk::Numpad9) || key == vk::Multiply || key == vk::Add ||
           key == vk::Return || key == vk::Back;
}

}  // namespace

Hkl Win32Keyboard::layout() {
    if (!layout_) {
        const Hwnd foreground = user32_.GetForegroundWindow();
        layout_ = user32_.GetKeyboardLayout(user32_.GetWindowThreadProcessId(foreground));
    }
    return *layout_;
}

bool Win32Keyboard::types(ShiftedKey key, char character) {
    std::array<std::uint8_t, 256> keyState{};
    if (key.shifted) keyState[vk::Shift] = user32::KeyDown;
    std::array<char16_t, 4> typed{};
    const int count =
        user32_.ToUnicodeEx(key.key, keyState, typed, user32::ToUnicodeKeepState, layout());
    // A dead key: Windows before 10 (1607) ignores the flag and keeps it for this thread's
    // next call, which the same key again takes back.
    if (count < 0) {
        user32_.ToUnicodeEx(key.key, keyState, typed, user32::ToUnicodeKeepState, layout());
    }
    return count == 1 && typed[0] == static_cast<unsigned char>(character);
}

std::optional<ShiftedKey> Win32Keyboard::layoutKey(char character) {
    const auto scan = static_cast<std::uint16_t>(user32_.VkKeyScanExW(
        static_cast<char16_t>(static_cast<unsigned char>(character)), layout()));
    const unsigned shiftState = scan >> 8;
    if (scan == 0xFFFF || (shiftState & ~kShiftBit) != 0) return std::nullopt;
    const ShiftedKey key{static_cast<VirtualKey>(scan & 0xFF), shiftState == kShiftBit};
    // A dead key would wait for the next character instead of typing this one.
    return types(key, character) ? std::optional(key) : std::nullopt;
}

std::optional<ShiftedKey> Win32Keyboard::keyTyping(char character, ShiftedKey usKey) {
    if (sameOnEveryLayout(usKey.key)) return usKey;
    // The keypad's decimal key types the layout's decimal separator.
    if (usKey.key == vk::Decimal) {
        if (user32_.MapVirtualKeyExW(vk::Decimal, user32::MapVkToChar, layout()) ==
            static_cast<unsigned char>(character)) {
            return usKey;
        }
    } else if (types(usKey, character)) {
        return usKey;
    }
    return layoutKey(character);
}

void Win32Keyboard::type(const Keystroke& keystroke) {
    const std::vector<ShiftedKey> usKeys = usKeysOf(keystroke);
    const std::string_view text = keystroke.text;
    // Events that type no character (or not one per key) have nothing to adapt.
    if (usKeys.size() != text.size()) {
        sendUsEvents(keystroke);
        return;
    }
    std::vector<std::optional<ShiftedKey>> typing;  // per character, the key that types it here
    for (std::size_t i = 0; i < text.size(); ++i) {
        typing.push_back(keyTyping(text[i], usKeys[i]));
    }
    if (std::ranges::equal(typing, usKeys)) {
        sendUsEvents(keystroke);
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const std::optional<ShiftedKey>& key = typing[i]) {
            tapKey(*key);
        } else {
            typeCharacter(text[i]);
        }
    }
}

void Win32Keyboard::typeCharacter(char character) {
    const auto unit = static_cast<std::uint16_t>(static_cast<unsigned char>(character));
    const std::array inputs{
        KeyInput{0, unit, user32::KeyEventUnicode},
        KeyInput{0, unit, user32::KeyEventUnicode | user32::KeyEventKeyUp},
    };
    user32_.SendInput(inputs);
}

void Win32Keyboard::tapKey(ShiftedKey key) {
    if (key.shifted) press(vk::LShift);
    press(key.key);
    release(key.key);
    if (key.shifted) release(vk::LShift);
}

}  // namespace tovik::win32
