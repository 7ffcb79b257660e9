// The user32 functions the keypad's intents come down to on Windows, behind an interface so
// that a test can record every call with its arguments, in order; and the real ones behind it.
#pragma once

#include <cstdint>
#include <span>

#include "toolkit/colour.hpp"
#include "toolkit/virtual_keys.hpp"

namespace tovik::win32 {

// An HWND and an HKL as numbers, so that this header needs no <windows.h>.
using Hwnd = std::uintptr_t;
using Hkl = std::uintptr_t;

// One keyboard input of SendInput (a KEYBDINPUT without time and extra information).
struct KeyInput {
    std::uint16_t vk;
    std::uint16_t scan;
    std::uint32_t flags;
};

namespace user32 {
inline constexpr std::uint32_t KeyEventKeyUp = 0x0002;    // KEYEVENTF_KEYUP
inline constexpr std::uint32_t KeyEventUnicode = 0x0004;  // KEYEVENTF_UNICODE
inline constexpr std::uint32_t MapVkToChar = 2;           // MAPVK_VK_TO_CHAR
inline constexpr std::uint32_t ToUnicodeKeepState = 0x4;  // leaves dead keys as they were
inline constexpr std::uint8_t KeyDown = 0x80;             // in a key state array
inline constexpr int GwlExStyle = -20;                    // GWL_EXSTYLE
inline constexpr std::int32_t WsExLayered = 0x00080000;
inline constexpr std::int32_t WsExNoActivate = 0x08000000;
inline constexpr std::uint32_t LwaColorKey = 0x1;
inline constexpr Hwnd HwndTopmost = static_cast<Hwnd>(-1);
inline constexpr std::uint32_t SwpNoSize = 0x01;
inline constexpr std::uint32_t SwpNoMove = 0x02;
inline constexpr std::uint32_t SwpNoActivate = 0x10;
inline constexpr std::uint32_t SwpShowWindow = 0x40;
inline constexpr std::uint32_t WmNcLButtonDown = 0xA1;
inline constexpr std::uintptr_t HtCaption = 2;
}  // namespace user32

class User32Calls {
public:
    virtual ~User32Calls() = default;

    virtual void keybd_event(VirtualKey vk, std::uint8_t scan, std::uint32_t flags,
                             std::uintptr_t extra) = 0;
    virtual std::uint32_t SendInput(std::span<const KeyInput> inputs) = 0;
    // Lookups, which change nothing: the foreground window, its thread (without the process id),
    // that thread's keyboard layout, and what a character or a key is on a layout.
    virtual Hwnd GetForegroundWindow() = 0;
    virtual std::uint32_t GetWindowThreadProcessId(Hwnd window) = 0;
    virtual Hkl GetKeyboardLayout(std::uint32_t thread) = 0;
    virtual std::int16_t VkKeyScanExW(char16_t character, Hkl layout) = 0;
    virtual std::uint32_t MapVirtualKeyExW(std::uint32_t code, std::uint32_t mapType,
                                           Hkl layout) = 0;
    // What the key types with Shift or without (the key state's VK_SHIFT) and nothing else
    // held, leaving the keyboard state as it was: the characters written, or -1 for a dead key.
    virtual int ToUnicodeEx(std::uint32_t vk, std::span<const std::uint8_t, 256> keyState,
                            std::span<char16_t> buffer, std::uint32_t flags, Hkl layout) = 0;
    virtual std::int32_t GetWindowLongA(Hwnd window, int index) = 0;
    virtual std::int32_t SetWindowLongA(Hwnd window, int index, std::int32_t value) = 0;
    virtual bool SetLayeredWindowAttributes(Hwnd window, Colour key, std::uint8_t alpha,
                                            std::uint32_t flags) = 0;
    virtual bool SetWindowPos(Hwnd window, Hwnd insertAfter, int x, int y, int width, int height,
                              std::uint32_t flags) = 0;
    virtual bool ReleaseCapture() = 0;
    virtual std::intptr_t SendMessageA(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                       std::intptr_t lParam) = 0;
};

// The real user32 functions.
class Win32User32 final : public User32Calls {
public:
    void keybd_event(VirtualKey vk, std::uint8_t scan, std::uint32_t flags,
                     std::uintptr_t extra) override;
    std::uint32_t SendInput(std::span<const KeyInput> inputs) override;
    Hwnd GetForegroundWindow() override;
    std::uint32_t GetWindowThreadProcessId(Hwnd window) override;
    Hkl GetKeyboardLayout(std::uint32_t thread) override;
    std::int16_t VkKeyScanExW(char16_t character, Hkl layout) override;
    std::uint32_t MapVirtualKeyExW(std::uint32_t code, std::uint32_t mapType, Hkl layout) override;
    int ToUnicodeEx(std::uint32_t vk, std::span<const std::uint8_t, 256> keyState,
                    std::span<char16_t> buffer, std::uint32_t flags, Hkl layout) override;
    std::int32_t GetWindowLongA(Hwnd window, int index) override;
    std::int32_t SetWindowLongA(Hwnd window, int index, std::int32_t value) override;
    bool SetLayeredWindowAttributes(Hwnd window, Colour key, std::uint8_t alpha,
                                    std::uint32_t flags) override;
    bool SetWindowPos(Hwnd window, Hwnd insertAfter, int x, int y, int width, int height,
                      std::uint32_t flags) override;
    bool ReleaseCapture() override;
    std::intptr_t SendMessageA(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) override;
};

}  // namespace tovik::win32
