// What a keypad click costs the X11 keyboard itself: every key of the keypad clicked through
// the XTest keyboard (no window) in rounds, each click flushed, in the X display of DISPLAY on
// its current layout. Prints the process's CPU time per click; under callgrind with
// --toggle-collect='tovik::clickKey*' the instructions a click takes. The first round (the
// keypad keys bound, each keystroke planned the first time) is left out of the figure.
//
//   tovik-click-cost [--rounds N]
#include <X11/Xlib.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "bench/keys/click_rounds.hpp"
#include "platform/x11/keyboard/native_keyboard.hpp"

int main(int argc, char** argv) {
    const int rounds = tovik::bench::roundsFrom(argc, argv, 50);
    if (rounds < 1) {
        std::fprintf(stderr, "usage: tovik-click-cost [--rounds N]\n");
        return 2;
    }
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) {
        std::fprintf(stderr, "tovik-click-cost: no X display\n");
        return 1;
    }
    try {
        tovik::x11::XTestKeyboard keyboard(display.get());
        keyboard.bindKeypadKeys();
        tovik::bench::printCpuPerClick(keyboard, rounds);
        XSync(display.get(), False);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tovik-click-cost: %s\n", error.what());
        return 1;
    }
    return 0;
}
