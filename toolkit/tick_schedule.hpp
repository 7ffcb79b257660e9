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

}  // namespace tovik
