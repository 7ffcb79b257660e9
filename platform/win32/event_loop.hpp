// The program's one loop on Windows: the window system's messages, and a tick at every whole
// multiple of the tick interval on the clock (every second, for a one-second interval). It
// sleeps in one wait for both: messages, or the time left to the next tick.
#pragma once

#include <chrono>

#include "platform/win32/window/native_window.hpp"
#include "toolkit/events.hpp"

namespace tovik::win32 {

class EventLoop {
public:
    EventLoop(NativeWindow& window, FormEvents& events, std::chrono::milliseconds tickInterval)
        : window_(window), events_(events), tickInterval_(tickInterval) {}

    // Runs the load step (the window shows itself only through that step), then messages and
    // ticks until the program ends. Gives the exit status the program ended with.
    int run();

private:
    NativeWindow& window_;
    FormEvents& events_;
    std::chrono::milliseconds tickInterval_;
};

}  // namespace tovik::win32
