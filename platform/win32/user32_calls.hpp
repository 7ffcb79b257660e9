// The user32 functions the keypad's intents come down to on Windows, behind an interface so
// that a test can record every call with its arguments, in order.
#pragma once

#include <cstdint>

#include "toolkit/colour.hpp"
#include "toolkit/virtual_keys.hpp"

namespace tovik::win32 {

// An HWND as a number, so that this header needs no <windows.h>.
using Hwnd = std::uintptr_t;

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

class User32Calls {
public:
    virtual ~User32Calls() = default;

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

}  // namespace tovik::win32
