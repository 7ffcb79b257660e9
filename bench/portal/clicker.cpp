// The portal benchmark's pointer: XTest clicks on the X display, each timed on the monotonic
// clock as the press goes out. Reads "click X Y" (screen pixels) a line and answers
// "clicked MICROSECONDS" once the server has the whole click.
//
//   tovik-portal-clicker
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

namespace {

long long monotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "tovik-portal-clicker: no X display\n");
        return 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        int x = 0, y = 0;
        if (!(words >> command >> x >> y) || command != "click") {
            std::fprintf(stderr, "tovik-portal-clicker: not a click: %s\n", line.c_str());
            return 2;
        }
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XSync(display, False);
        const long long pressed = monotonicMicroseconds();
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        std::printf("clicked %lld\n", pressed);
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
