// The user32 operations the keypad calls, with the same effects on X11.
#pragma once

#include <optional>

#include "platform/toolkit.hpp"
#include "platform/user32.hpp"
#include "platform/x11/native_window.hpp"
#include "platform/x11/pointer_input.hpp"
#include "platform/x11/xtest_keyboard.hpp"

namespace tovik::x11 {

class X11User32 final : public User32 {
public:
    X11User32(const Form& form, NativeWindow& window, PointerInput& pointer,
              XTestKeyboard& keyboard)
        : form_(form), window_(window), pointer_(pointer), keyboard_(keyboard) {}

    // Queued; the event loop flushes once the handler has sent its whole sequence.
    void keybd_event(VirtualKey vk, std::uint8_t scan, std::uint32_t flags,
                     std::uintptr_t extra) override;
    std::int32_t GetWindowLongA(Hwnd window, int index) override;
    // WS_EX_LAYERED with a colour key cuts the keyed background out of the window's shape;
    // WS_EX_NOACTIVATE tells the window manager never to give the window the focus.
    std::int32_t SetWindowLongA(Hwnd window, int index, std::int32_t value) override;
    bool SetLayeredWindowAttributes(Hwnd window, Colour key, std::uint8_t alpha,
                                    std::uint32_t flags) override;
    // HWND_TOPMOST: above normal windows and on top of the others above them. The keypad
    // always passes SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE: nothing is moved, sized or
    // activated.
    bool SetWindowPos(Hwnd window, Hwnd insertAfter, int x, int y, int width, int height,
                      std::uint32_t flags) override;
    bool ReleaseCapture() override;
    // WM_NCLBUTTONDOWN with HTCAPTION: the press moves the window, as one on a title bar.
    std::intptr_t SendMessageA(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) override;

private:
    void updateShape();

    const Form& form_;
    NativeWindow& window_;
    PointerInput& pointer_;
    XTestKeyboard& keyboard_;
    std::int32_t exStyle_ = 0;
    std::optional<Colour> colourKey_;
};

}  // namespace tovik::x11
