// A window that cannot be made ends the program at once with a failure status, rather than
// leaving a process with nothing on screen.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>

#include "app/keypad_program.hpp"
#include "platform/win32/program.hpp"

namespace tovik {
namespace {

// Another class of the same name in the process makes the program's own registration fail.
TEST(Win32Startup, AWindowClassThatCannotBeRegisteredEndsTheProgramWithFailure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW taken{};
    taken.cbSize = sizeof taken;
    taken.lpfnWndProc = DefWindowProcW;
    taken.hInstance = instance;
    taken.lpszClassName = L"TovikFrm";
    ASSERT_NE(RegisterClassExW(&taken), 0);
    EXPECT_EQ(win32::runProgram(instance, KeypadProgram{}), EXIT_FAILURE);
    EXPECT_EQ(FindWindowW(L"TovikFrm", nullptr), nullptr);
    UnregisterClassW(L"TovikFrm", instance);
}

}  // namespace
}  // namespace tovik
