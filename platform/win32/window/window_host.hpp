// The window's styles and moves as user32 carries them out: a layered window with a colour key,
// HWND_TOPMOST, WS_EX_NOACTIVATE, and the press on a title bar that starts a move.
#pragma once

#include "platform/win32/user32_calls.hpp"
#include "toolkit/window_host.hpp"

namespace tovik::win32 {

class Win32WindowHost final : public WindowHost {
public:
    explicit Win32WindowHost(User32Calls& user32) : user32_(user32) {}
    // The window the intents act on, once it exists.
    void attach(Hwnd window) { window_ = window; }

    void seeThrough(Colour key) override;
    void stayOnTop() override;
    void neverActivate() override;
    // The window's own procedure takes the caption press and runs the move (NativeWindow).
    void beginMove() override;

private:
    void addExStyle(std::int32_t style);

    User32Calls& user32_;
    Hwnd window_ = 0;
};

}  // namespace tovik::win32
