#include "platform/win32/program.hpp"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/win32/event_loop.hpp"
#include "platform/win32/keyboard/native_keyboard.hpp"
#include "platform/win32/services.hpp"
#include "platform/win32/user32_calls.hpp"
#include "platform/win32/window/native_window.hpp"
#include "platform/win32/window/screen_dpi.hpp"
#include "platform/win32/window/window_host.hpp"

namespace tovik::win32 {
namespace {

// The window is created where the program opens it, so it is shown there from its first
// frame. The monitor it opens on may have a DPI other than the system's (its scale changed
// since the user signed in): then it is laid out at that DPI and placed again, still hidden.
int run(HINSTANCE instance, const WindowProgram& program) {
    Form form(program.design(), systemDpi());
    Win32User32 user32;
    Win32Services services;
    Win32Keyboard keyboard(user32);
    Win32WindowHost host(user32);
    const auto handlers = program.handlers(form, keyboard, host, services);
    NativeWindow window(instance, form, *handlers, program.openingPlace(form, services));
    host.attach(window.handle());
    const int dpi = window.monitorDpi();
    if (dpi != form.dpi()) {
        form.setDpi(dpi);
        window.placeAt(program.openingPlace(form, services));
    }
    EventLoop loop(window, *handlers, program.tickInterval());
    return loop.run();
}

}  // namespace

int runProgram(HINSTANCE instance, const WindowProgram& program) {
    try {
        return run(instance, program);
    } catch (const std::runtime_error& error) {
        // No console is there to read it; a debugger or DebugView shows it.
        OutputDebugStringA(error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace tovik::win32
