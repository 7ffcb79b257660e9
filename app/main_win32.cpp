// The Windows program's start: create the keypad window and run the message loop.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/win32/keypad_program.hpp"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Owns the window, so it lives while the loop runs.
    // cppcheck-suppress unreadVariable
    const tovik::win32::KeypadProgram program(instance);
    return tovik::win32::runMessageLoop();
}
