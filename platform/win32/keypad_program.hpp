// Everything the Windows program is made of, wired together: the keypad's form at the DPI of
// the monitor it opens on, its handlers and its native window.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/win32/native_window.hpp"
#include "platform/win32/win32_services.hpp"
#include "platform/win32/win32_user32.hpp"
#include "window/keypad_window.hpp"

namespace tovik::win32 {

class KeypadProgram {
public:
    explicit KeypadProgram(HINSTANCE instance);

private:
    Form form_;
    Win32User32 user32_;
    Win32Services services_;
    KeypadWindow handlers_;
    NativeWindow window_;
};

}  // namespace tovik::win32
