/*
 * Passes each call of the interface straight to the user32 function of the same name, converting
 * only the types: numbers to handles, spans to a pointer and a count, BOOL to bool. It keeps no
 * state between calls, and a failed call shows only in the result handed back. The leading ::
 * picks the global function, since the bare name would find the member itself.
 */
#include "platform/win32/user32_calls.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <vector>

namespace tovik::win32 {
namespace {
HWND hwndOf(Hwnd h) { return reinterpret_cast<HWND>(h); }
HKL hklOf(Hkl h) { return reinterpret_cast<HKL>(h); }
}  // namespace

void Win32User32::keybd_event(VirtualKey vk, std::uint8_t scan, std::uint32_t flags,
                              std::uintptr_t extra) {
    ::keybd_event(vk, scan, flags, static_cast<ULONG_PTR>(extra));
}

std::uint32_t Win32User32::SendInput(std::span<const KeyInput> inputs) {
    // Value-initialised, so time and dwExtraInfo stay 0; a time of 0 has the system stamp the
    // event itself.
    std::vector<INPUT> native(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        native[i].type = INPUT_KEYBOARD;
        native[i].ki.wVk = inputs[i].vk;
        native[i].ki.wScan = inputs[i].scan;
        native[i].ki.dwFlags = inputs[i].flags;
    }
    // Returns how many events went in; fewer than inputs.size() means some were blocked.
    return ::SendInput(static_cast<UINT>(native.size()), native.data(), sizeof(INPUT));
}

Hwnd Win32User32::GetForegroundWindow() { return reinterpret_cast<Hwnd>(::GetForegroundWindow()); }

std::uint32_t Win32User32::GetWindowThreadProcessId(Hwnd window) {
    // Gives 0 for an invalid window, and GetKeyboardLayout takes thread 0 as the calling thread.
    return ::GetWindowThreadProcessId(hwndOf(window), nullptr);
}

Hkl Win32User32::GetKeyboardLayout(std::uint32_t thread) {
    return reinterpret_cast<Hkl>(::GetKeyboardLayout(thread));
}

std::int16_t Win32User32::VkKeyScanExW(char16_t character, Hkl layout) {
    // The low byte is the key, the high byte the shift state, and -1 means no key types it: 'A' on
    // a US layout gives 0x0141, key 0x41 with Shift.
    return ::VkKeyScanExW(static_cast<WCHAR>(character), hklOf(layout));
}

std::uint32_t Win32User32::MapVirtualKeyExW(std::uint32_t code, std::uint32_t mapType, Hkl layout) {
    return ::MapVirtualKeyExW(code, mapType, hklOf(layout));
}

int Win32User32::ToUnicodeEx(std::uint32_t vk, std::span<const std::uint8_t, 256> keyState,
                             std::span<char16_t> buffer, std::uint32_t flags, Hkl layout) {
    // A scan code of 0 has its high bit clear, which stands for a key that is down.
    return ::ToUnicodeEx(vk, 0, keyState.data(), reinterpret_cast<LPWSTR>(buffer.data()),
                         static_cast<int>(buffer.size()), flags, hklOf(layout));
}

std::int32_t Win32User32::GetWindowLongA(Hwnd window, int index) {
    return ::GetWindowLongA(hwndOf(window), index);
}

std::int32_t Win32User32::SetWindowLongA(Hwnd window, int index, std::int32_t value) {
    return ::SetWindowLongA(hwndOf(window), index, value);
}

bool Win32User32::SetLayeredWindowAttributes(Hwnd window, Colour key, std::uint8_t alpha,
                                             std::uint32_t flags) {
    return ::SetLayeredWindowAttributes(hwndOf(window), key, alpha, flags) != FALSE;
}

bool Win32User32::SetWindowPos(Hwnd window, Hwnd insertAfter, int x, int y, int width, int height,
                               std::uint32_t flags) {
    return ::SetWindowPos(hwndOf(window), hwndOf(insertAfter), x, y, width, height, flags) != FALSE;
}

bool Win32User32::ReleaseCapture() { return ::ReleaseCapture() != FALSE; }

std::intptr_t Win32User32::SendMessageA(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
    return ::SendMessageA(hwndOf(window), message, wParam, lParam);
}

}  // namespace tovik::win32
