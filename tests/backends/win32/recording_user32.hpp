// The user32 seam recording every call, in order, with its arguments.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win32/user32_calls.hpp"

namespace tovik::testing {

// A keyboard layout as the lookups tell it. ToUnicodeEx answers from keyScans backwards: the
// character whose key and Shift state those are, or -1 for a key whose characters entry has
// the dead-key bit.
struct FakeLayout {
    win32::Hkl handle;
    std::map<char16_t, std::int16_t> keyScans;  // VkKeyScanExW; -1 for every other character
    std::map<std::uint32_t, std::uint32_t> characters;  // MapVirtualKeyExW(MAPVK_VK_TO_CHAR); 0
};

inline constexpr std::uint32_t kDeadKey = 0x80000000;

// The US layout (00000409) for the characters the keypad types.
const FakeLayout& usLayout();

class RecordingUser32 final : public win32::User32Calls {
public:
    std::vector<std::string> calls;    // every call that acts, formatted
    std::vector<std::string> lookups;  // every lookup, formatted
    std::int32_t exStyle = 0;          // what GetWindowLongA reports
    win32::Hwnd foreground = 0x777;    // 1911
    std::uint32_t foregroundThread = 42;
    const FakeLayout* layout = &usLayout();  // the foreground thread's

    void keybd_event(VirtualKey vk, std::uint8_t scan, std::uint32_t flags,
                     std::uintptr_t extra) override;
    std::uint32_t SendInput(std::span<const win32::KeyInput> inputs) override;
    win32::Hwnd GetForegroundWindow() override;
    std::uint32_t GetWindowThreadProcessId(win32::Hwnd window) override;
    win32::Hkl GetKeyboardLayout(std::uint32_t thread) override;
    std::int16_t VkKeyScanExW(char16_t character, win32::Hkl hkl) override;
    std::uint32_t MapVirtualKeyExW(std::uint32_t code, std::uint32_t mapType,
                                   win32::Hkl hkl) override;
    int ToUnicodeEx(std::uint32_t vk, std::span<const std::uint8_t, 256> keyState,
                    std::span<char16_t> buffer, std::uint32_t flags, win32::Hkl hkl) override;
    std::int32_t GetWindowLongA(win32::Hwnd window, int index) override;
    std::int32_t SetWindowLongA(win32::Hwnd window, int index, std::int32_t value) override;
    bool SetLayeredWindowAttributes(win32::Hwnd window, Colour key, std::uint8_t alpha,
                                    std::uint32_t flags) override;
    bool SetWindowPos(win32::Hwnd window, win32::Hwnd insertAfter, int x, int y, int width,
                      int height, std::uint32_t flags) override;
    bool ReleaseCapture() override;
    std::intptr_t SendMessageA(win32::Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) override;

    void clear() {
        calls.clear();
        lookups.clear();
    }
};

}  // namespace tovik::testing
