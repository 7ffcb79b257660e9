// When the clock's next tick falls: on every whole multiple of the interval on the wall clock,
// so that with a one-second interval a tick comes as each second begins and the caption then
// read shows that second. Kept in whole seconds and nanoseconds, the way the system clocks give
// the time, so that any date they can hold is scheduled right: before 1970 as after it, and
// after 2262, where nanoseconds since 1970 no longer fit in 64 bits.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

namespace tovik {

struct WallTime {
    std::int64_t seconds = 0;      // since 1970-01-01 00:00 UTC; before it, below zero
    std::int32_t nanoseconds = 0;  // within that second: 0 to 999 999 999, also before 1970
    friend auto operator<=>(const WallTime&, const WallTime&) = default;
};

inline constexpr std::int32_t kNanosecondsPerSecond = 1'000'000'000;

// The first whole multiple of interval (at least a millisecond) after now.
WallTime nextTickAfter(WallTime now, std::chrono::milliseconds interval);

// How long from now until then; zero when then has come.
std::chrono::nanoseconds timeUntil(WallTime now, WallTime then);

// The ticks of one loop: each loop asks, every time it wakes, whether a tick is due, and sleeps
// no longer than until the next one. A clock set forward makes the next look find a tick due; a
// clock set back moves the next tick to the new time's next multiple, so the clock is not left
// silent until the old time comes round again.
class TickSchedule {
public:
    TickSchedule(std::chrono::milliseconds interval, WallTime now)
        : interval_(interval), next_(nextTickAfter(now, interval)) {}

    // Whether the tick is due at now. When it is, the caller ticks and then calls ticked.
    [[nodiscard]] bool due(WallTime now);
    // The tick ran; the next one is the first multiple after now (read once it ran).
    void ticked(WallTime now) { next_ = nextTickAfter(now, interval_); }
    // How long the loop may sleep from now.
    [[nodiscard]] std::chrono::nanoseconds left(WallTime now) const {
        return timeUntil(now, next_);
    }

private:
    std::chrono::milliseconds interval_;
    WallTime next_;
};

}  // namespace tovik
