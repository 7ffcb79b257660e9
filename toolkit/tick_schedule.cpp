#include "toolkit/tick_schedule.hpp"

#include <limits>

namespace tovik {
namespace {

constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;

// The quotient rounded down, also for a negative dividend.
std::int64_t floorDivide(std::int64_t dividend, std::int64_t divisor) {
    const std::int64_t quotient = dividend / divisor;
    return quotient * divisor > dividend ? quotient - 1 : quotient;
}

}  // namespace

// The seconds are split into whole blocks of `interval` seconds, each of which holds exactly
// 1000 intervals; only the place within one block is counted in nanoseconds, which never
// overflows.
WallTime nextTickAfter(WallTime now, std::chrono::milliseconds interval) {
    const std::int64_t period = interval.count();
    const std::int64_t block = floorDivide(now.seconds, period);
    const std::int64_t intoBlock =
        (now.seconds - block * period) * kNanosecondsPerSecond + now.nanoseconds;
    const std::int64_t ticksIntoBlock = intoBlock / (period * kNanosecondsPerMillisecond);
    const std::int64_t next = (ticksIntoBlock + 1) * period * kNanosecondsPerMillisecond;
    return {block * period + next / kNanosecondsPerSecond,
            static_cast<std::int32_t>(next % kNanosecondsPerSecond)};
}

std::chrono::nanoseconds timeUntil(WallTime now, WallTime then) {
    if (then <= now) return std::chrono::nanoseconds::zero();
    constexpr std::int64_t kMostSeconds =
        std::numeric_limits<std::int64_t>::max() / kNanosecondsPerSecond - 1;
    const std::int64_t seconds = then.seconds - now.seconds;
    if (seconds > kMostSeconds) return std::chrono::nanoseconds::max();
    return std::chrono::nanoseconds(seconds * kNanosecondsPerSecond + then.nanoseconds -
                                    now.nanoseconds);
}

bool TickSchedule::due(WallTime now) {
    if (now >= next_) return true;
    if (timeUntil(now, next_) > interval_) next_ = nextTickAfter(now, interval_);
    return false;
}

}  // namespace tovik
