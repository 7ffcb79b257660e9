#include "platform/win32/event_loop.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>

#include "toolkit/tick_schedule.hpp"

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

// The wait's timeout: whole milliseconds, rounded up, so that a wake finds the tick due.
DWORD milliseconds(std::chrono::nanoseconds left) {
    return static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

// Under Wine every call that reaches the window system is a round trip to its server, and each
// round trip a wakeup, so an idle second makes as few as it can: a wait that ends by its timeout
// found no message, so the queue is not asked again, and the tick paints its change at once
// (no timer message, no WM_PAINT).
int EventLoop::run() {
    events_.load();
    TickSchedule ticks(tickInterval_, wallClock());
    bool messagesWaiting = true;
    while (true) {
        MSG message;
        while (messagesWaiting && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (ticks.due(wallClock())) {
            window_.paintAtOnce([this] { events_.tick(); });
            ticks.ticked(wallClock());
        }
        // No handles, only the queue: with a count of 0 the array is never read.
        const HANDLE noHandle = nullptr;
        const DWORD woken = MsgWaitForMultipleObjectsEx(
            0, &noHandle, milliseconds(ticks.left(wallClock())), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        messagesWaiting = woken != WAIT_TIMEOUT;
    }
}

}  // namespace tovik::win32
