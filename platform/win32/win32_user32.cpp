/*
 * Carries out the key, window and mouse calls by handing them to user32 with the handles
 * converted. A window's style, layering and position are changed one call at a time with nothing
 * remembered between them, so the order is up to the caller.
 */
#include "platform/win32/win32_user32.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace tovik::win32 {
namespace {
HWND hwndOf(Hwnd h) { return reinterpret_cast<HWND>(h); }
}  // namespace

void Win32User32::keybd_event(VirtualKey vk, std::uint8_t scan, std::uint32_t flags,
                              std::uintptr_t extra) {
    ::keybd_event(vk, scan, flags, static_cast<ULONG_PTR>(extra));
}

std::int32_t Win32User32::GetWindowLongA(Hwnd window, int index) {
    return ::GetWindowLongA(hwndOf(window), index);
}

std::int32_t Win32User32::SetWindowLongA(Hwnd window, int index, std::int32_t value) {
    // Returns the value it replaced, so 0 may mean either a failure or an old value of 0.
    return ::SetWindowLongA(hwndOf(window), index, value);
}

bool Win32User32::SetLayeredWindowAttributes(Hwnd window, Colour key, std::uint8_t alpha,
                                             std::uint32_t flags) {
    return ::SetLayeredWindowAttributes(hwndOf(window), key, alpha, flags) != FALSE;
}

bool Win32User32::SetWindowPos(Hwnd window, Hwnd insertAfter, int x, int y, int width, int height,
                               std::uint32_t flags) {
    // insertAfter may be HwndTopmost, whose all-ones value becomes HWND_TOPMOST here.
    return ::SetWindowPos(hwndOf(window), hwndOf(insertAfter), x, y, width, height, flags) != FALSE;
}

bool Win32User32::ReleaseCapture() { return ::ReleaseCapture() != FALSE; }

std::intptr_t Win32User32::SendMessageA(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
    // Returns only once the window's procedure has handled the message.
    return ::SendMessageA(hwndOf(window), message, wParam, lParam);
}

}  // namespace tovik::win32
