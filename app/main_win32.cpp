// The Windows program's start: the keypad on the desktop until it ends.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "app/keypad_program.hpp"
#include "platform/win32/program.hpp"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return tovik::win32::runProgram(instance, tovik::KeypadProgram{});
}
