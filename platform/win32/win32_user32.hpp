// The real user32 functions behind the recording seam.
#pragma once

#include "platform/win32/user32_calls.hpp"

namespace tovik::win32 {

// Implements the interface over the system itself, so code holding a User32Calls reference, such
// as Win32Keyboard, works unchanged with this class or a recording one. It has no data members;
// the keyboard, window and mouse state that the calls change belongs to the system.
class Win32User32 final : public User32Calls {
public:
    void keybd_event(VirtualKey vk, std::uint8_t scan, std::uint32_t flags,
                     std::uintptr_t extra) override;
    // The events go in as one run, with no other input between them.
    std::uint32_t SendInput(std::span<const KeyInput> inputs) override;
    Hwnd GetForegroundWindow() override;
    std::uint32_t GetWindowThreadProcessId(Hwnd window) override;
    // Layouts belong to threads, so the thread to ask about is the one owning the window typed
    // into.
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
