// The Windows program's start: the keypad on the desktop until it ends. Its options answer
// where there is a console or a stream to answer on; started from the desktop with options,
// it has none, and opens the keypad as it always does.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>

#include "app/command_line.hpp"
#include "app/console_win32.hpp"
#include "app/keypad_program.hpp"
#include "platform/win32/program.hpp"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    const auto answer = tovik::answerCommandLine(tovik::argumentsOf(__argc, __argv));
    if (answer && tovik::win32::answerOnConsole(*answer)) return answer->exitStatus;
    return tovik::win32::runProgram(instance, tovik::KeypadProgram{});
}
