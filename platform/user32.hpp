// The user32 operations the keypad relies on, behind an interface so the core can run against
// the real Windows functions, an X11 stand-in with the same effects, or a recording fake.
#pragma once

#include <cstdint>

namespace tovik {

// Opaque native window handle: an HWND on Windows, an X Window id on X11.
using Hwnd = std::uintptr_t;

// A colour packed 0x00BBGGRR; 0x800000nn names system colour nn.
using Colour = std::uint32_t;

using VirtualKey = std::uint8_t;

// Virtual-key codes in the Windows numbering. Named without the VK_ prefix because
// <windows.h> defines those names as macros.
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

namespace user32 {
inline constexpr std::uint32_t KeyEventKeyUp = 0x0002;  // KEYEVENTF_KEYUP
inline constexpr int GwlExStyle = -20;                  // GWL_EXSTYLE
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

class User32 {
public:
    virtual ~User32() = default;

    virtual void keybd_event(VirtualKey vk, std::uint8_t scan, std::uint32_t flags,
                             std::uintptr_t extra) = 0;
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

}  // namespace tovik
