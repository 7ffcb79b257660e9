// Key events into the foreground window's thread on Windows. Each click asks once for the
// keyboard layout of the thread that owns the foreground window; a keystroke whose US key
// events type its text there (ToUnicodeEx says so) goes out as those events (keybd_event, scan
// code 0, no extra data); otherwise each character goes out on the key and Shift state that
// type it there (VkKeyScanExW, checked with ToUnicodeEx), or as the character itself (SendInput
// with KEYEVENTF_UNICODE) where no key types it, or only a dead key, or only with Ctrl or Alt
// (AltGr), which could start a shortcut. Keypad digits, "*", "+", Enter and Backspace are the
// same keys on every layout.
#pragma once

#include <optional>

#include "platform/win32/user32_calls.hpp"
#include "toolkit/keyboard.hpp"

namespace tovik::win32 {

class Win32Keyboard final : public Keyboard {
public:
    explicit Win32Keyboard(User32Calls& user32) : user32_(user32) {}

    void press(VirtualKey key) override { user32_.keybd_event(key, 0, 0, 0); }
    void release(VirtualKey key) override { user32_.keybd_event(key, 0, user32::KeyEventKeyUp, 0); }
    void type(const Keystroke& keystroke) override;
    // Each keybd_event and SendInput is in the system's input queue when it returns; the next
    // click asks for the layout again.
    void flush() override { layout_.reset(); }

private:
    Hkl layout();
    // The key that types character on the layout: its US key where that types it there, else
    // the layout's own; none where only the character itself can go out.
    std::optional<ShiftedKey> keyTyping(char character, ShiftedKey usKey);
    // The key VkKeyScanExW gives, where it types the character with Shift at most.
    std::optional<ShiftedKey> layoutKey(char character);
    // Whether the key types just character on the layout (ToUnicodeEx).
    [[nodiscard]] bool types(ShiftedKey key, char character);
    void tapKey(ShiftedKey key);
    void typeCharacter(char character);  // as the character itself

    User32Calls& user32_;
    std::optional<Hkl> layout_;  // the click's layout, once asked
};

}  // namespace tovik::win32
