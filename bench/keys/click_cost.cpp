// What a keypad click costs the X11 keyboard itself: every key of the keypad clicked through
// the XTest keyboard (no window) in rounds, each click flushed, in the X display of DISPLAY on
// its current layout. Prints the process's CPU time per click; under callgrind with
// --toggle-collect='tovik::clickKey*' the instructions a click takes. The first round (the
// keypad keys bound, each keystroke planned the first time) is left out of the figure.
//
//   tovik-click-cost [--rounds N]
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>
#include <string_view>

#include "keys/key_dispatch.hpp"
#include "platform/x11/keyboard/native_keyboard.hpp"

namespace {

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Clicks every key once; gives how many clicks that was.
int clickEveryKey(tovik::Keyboard& keyboard) {
    int clicks = 0;
    for (const tovik::KeyGroup group : tovik::kKeyGroups) {
        for (std::size_t index = 0; index < tovik::keyTable(group).size(); ++index) {
            tovik::clickKey(keyboard, group, static_cast<std::int16_t>(index));
            ++clicks;
        }
    }
    return clicks;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 50;
    if (argc == 3 && std::string_view(argv[1]) == "--rounds") rounds = std::atoi(argv[2]);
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
        clickEveryKey(keyboard);
        XSync(display.get(), False);
        int clicks = 0;
        const double start = cpuSeconds();
        for (int round = 0; round < rounds; ++round) clicks += clickEveryKey(keyboard);
        const double spent = cpuSeconds() - start;
        XSync(display.get(), False);
        std::printf("%d clicks, %.2f us of CPU per click\n", clicks, spent * 1e6 / clicks);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tovik-click-cost: %s\n", error.what());
        return 1;
    }
    return 0;
}
