#include "platform/x11/program.hpp"

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

#include "platform/linux/end_signals.hpp"
#include "platform/linux/face_matches.hpp"
#include "platform/linux/process_steps.hpp"
#include "platform/x11/event_loop.hpp"
#include "platform/x11/keyboard/native_keyboard.hpp"
#include "platform/x11/services.hpp"
#include "platform/x11/window/atoms.hpp"
#include "platform/x11/window/monitors.hpp"
#include "platform/x11/window/native_window.hpp"
#include "platform/x11/window/pointer_input.hpp"
#include "platform/x11/window/screen_dpi.hpp"
#include "platform/x11/window/window_host.hpp"
#include "platform/x11/window/window_icon.hpp"
#include "platform/x11/window/xwayland.hpp"
#include "platform/x11/x_error_policy.hpp"

namespace tovik::x11 {
namespace {

struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Gives the signal that ended the loop, or 0. The keyboard outlives the window's loop, so the
// keycodes it bound are given back however the loop ends.
int run(Display* display, const WindowProgram& program, const desktop::EndSignals& endSignals,
        FocusRefusal focusRefusal, desktop::KeyboardRoute* route) {
    desktop::keepFaceMatches();
    const Atoms atoms(display);
    XTestKeyboard xtest(display);
    Keyboard* keyboard = route != nullptr ? &route->over(xtest, xtest) : &xtest;
    Form form(program.design(), screenDpi(display));
    NativeWindow window(display, atoms, form, focusRefusal);
    PointerInput pointer(atoms, window);
    X11WindowHost host(form, window, pointer);
    Monitors monitors(display);
    X11Services services(monitors);
    const auto handlers = program.handlers(form, *keyboard, host, services);
    EventRouter router(form, *handlers);
    pointer.attach(router, *handlers);
    // The keymap change costs the window manager a reload, and the icon's pictures are drawn
    // in code (most of the start's instructions): neither holds back the first paint.
    EventLoop loop(
        window, pointer, monitors, xtest, *handlers, program.tickInterval(), services, endSignals,
        [&] {
            xtest.bindKeypadKeys();
            setWindowIcon(display, atoms, window.window());
        },
        route != nullptr ? &route->source() : nullptr);
    // Asked once the window exists, so that the keypad shows while the desktop answers.
    if (route != nullptr) route->start();
    const int endSignal = loop.run();
    if (route != nullptr) route->finish();
    return endSignal;
}

// On Xwayland, XTest's key events reach the X11 clients only: said before anything is typed,
// so that no key a Wayland window misses goes without a word.
void tellOfXwayland() {
    std::fprintf(stderr,
                 "tovik: this is Xwayland: key events reach only X11 applications (a newer "
                 "Xwayland may pass them on through libei, where the desktop lets it)\n");
}

// The reason, when the display cannot be opened: the system's, where a call failed for one
// (no server there, too many open files).
void reportNoDisplay(int error) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        std::fprintf(stderr, "tovik: no X display: DISPLAY is not set\n");
    } else if (error != 0) {
        std::fprintf(stderr, "tovik: cannot open the X display \"%s\": %s\n", name,
                     std::strerror(error));
    } else {
        std::fprintf(stderr, "tovik: cannot open the X display \"%s\"\n", name);
    }
}

// The X server went away: nothing can be given back to it, so say so; Xlib then ends the
// process through endWithoutDisplay.
int reportLostDisplay(Display* /*display*/) {
    std::fprintf(stderr, "tovik: the connection to the X display was lost\n");
    return 0;
}

// At once, without the exit steps that would talk to the display; the route over XTest, where
// there is one, is finished first, as on every orderly end.
void endWithoutDisplay(Display* /*display*/, void* route) {
    if (route != nullptr) static_cast<desktop::KeyboardRoute*>(route)->finish();
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

int runProgram(const WindowProgram& program, desktop::KeyboardRoute* route) {
    desktop::startProcess();
    XSetIOErrorHandler(reportLostDisplay);
    installXErrorPolicy();
    int endSignal = 0;
    try {
        desktop::EndSignals endSignals;
        errno = 0;
        const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
        if (!display) {
            reportNoDisplay(errno);
            return EXIT_FAILURE;
        }
        XSetIOErrorExitHandler(display.get(), endWithoutDisplay, route);
        const bool xwayland = isXwayland(display.get());
        // A route over XTest says itself where the keys reach.
        if (xwayland && route == nullptr) tellOfXwayland();
        // sway gives the keyboard focus on a click to an Xwayland window that lists
        // WM_TAKE_FOCUS, so the applications there would get no keys.
        endSignal = run(display.get(), program, endSignals,
                        xwayland ? FocusRefusal::HintOnly : FocusRefusal::HintAndTakeFocus, route);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "tovik: out of memory\n");
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tovik: %s\n", error.what());
        return EXIT_FAILURE;
    }
    // Xft gave its fonts back when the display closed.
    return desktop::endProcess(endSignal, EXIT_SUCCESS);
}

}  // namespace tovik::x11
