#include "platform/win32/event_loop.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <stdexcept>

namespace tovik::win32 {
namespace {

// The wall clock the system time (and so GetLocalTime) is read from: 100-nanosecond steps since
// 1601.
WallTime wallClock() {
    constexpr std::int64_t kStepsPerSecond = 10'000'000;
    constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const auto steps = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(now.dwHighDateTime) << 32U) | now.dwLowDateTime);
    return {steps / kStepsPerSecond - kSecondsFrom1601To1970,
            static_cast<std::int32_t>(steps % kStepsPerSecond * 100)};
}

}  // namespace

EventLoop::EventLoop(NativeWindow& window, FormEvents& events,
                     std::chrono::milliseconds tickInterval)
    : window_(window), events_(events), tickInterval_(tickInterval) {
    window_.onTimer([this] { timerFired(); });
}

int EventLoop::run() {
    nextTick_ = nextTickAfter(wallClock(), tickInterval_);
    if (!armTimer()) throw std::runtime_error("tovik: the clock's timer cannot be set");
    events_.load();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

// A timer of the system fires after a whole number of its own periods, not on the clock's
// seconds: so it is set each time for what is left to the next tick, rounded up, and a tick
// runs only once that time has come.
bool EventLoop::armTimer() {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(timeUntil(wallClock(), nextTick_));
    return window_.setTimer(left);
}

void EventLoop::timerFired() {
    const WallTime now = wallClock();
    if (now >= nextTick_) {
        events_.tick();
        nextTick_ = nextTickAfter(wallClock(), tickInterval_);
    } else if (timeUntil(now, nextTick_) > tickInterval_) {
        nextTick_ = nextTickAfter(now, tickInterval_);  // the clock was set back: no long silence
    }
    armTimer();
}

}  // namespace tovik::win32
