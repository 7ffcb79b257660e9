// The program's one loop on Windows: the window system's messages, and a tick at every whole
// multiple of the tick interval on the clock (every second, for a one-second interval), set on
// the window's timer.
#pragma once

#include <chrono>

#include "platform/win32/window/native_window.hpp"
#include "toolkit/events.hpp"
#include "toolkit/tick_schedule.hpp"

namespace tovik::win32 {

class EventLoop {
public:
    // The window's timer messages come to this loop, by its address: it is not copied.
    EventLoop(NativeWindow& window, FormEvents& events, std::chrono::milliseconds tickInterval);
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;
    ~EventLoop() = default;

    // Starts the clock's timer and runs the load step (the window shows itself only through
    // that step), then messages until the program ends. Gives the exit status the program
    // ended with. Throws std::runtime_error when the timer cannot be set.
    int run();

private:
    bool armTimer();
    void timerFired();

    NativeWindow& window_;
    FormEvents& events_;
    std::chrono::milliseconds tickInterval_;
    WallTime nextTick_;  // when the next tick is due
};

}  // namespace tovik::win32
