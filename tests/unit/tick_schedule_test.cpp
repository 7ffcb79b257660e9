// When the clock ticks: as each whole interval begins on the wall clock, at any date.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "toolkit/tick_schedule.hpp"

namespace tovik {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// One row for nextTickAfter: now and interval go in, next is the expected result, and what names
// the row when a check fails.
struct NextTickCase {
    const char* what;
    WallTime now;
    milliseconds interval;
    WallTime next;
};

constexpr std::int64_t k2026 = 1'797'000'000;          // 2026-12-11
constexpr std::int64_t k1901 = -2'177'452'800 + 3600;  // 1901-01-01 01:00 UTC
// In nanoseconds this is about 1.04e19, while a signed 64-bit count ends near 9.22e18, so seconds
// and nanoseconds have to stay apart.
constexpr std::int64_t k2300 = 10'413'792'000;         // 2300-01-01, past 64-bit nanoseconds
constexpr std::int64_t kYear100000 = 3'093'527'980'800;

// Ticks fall on whole multiples of the interval counted from 1970, strictly after now: 7 s with a
// 3 s interval gives 9. Before 1970 the seconds are negative but the nanoseconds still count
// forward, so {-1, 300'000'000} is 0.7 s before the epoch. Rounding must go down, not towards
// zero: from -4 s the next 3 s tick is -3, where truncation would give 0.
const std::vector<NextTickCase> kNextTickCases{
    {"just after a second began", {k2026, 2'000'000}, milliseconds(1000), {k2026 + 1, 0}},
    {"on the second itself", {k2026, 0}, milliseconds(1000), {k2026 + 1, 0}},
    {"the last nanosecond of a second", {k2026, 999'999'999}, milliseconds(1000), {k2026 + 1, 0}},
    {"the second of 1970's start", {0, 500'000'000}, milliseconds(1000), {1, 0}},
    {"the last second before 1970", {-1, 300'000'000}, milliseconds(1000), {0, 0}},
    {"just after a second began before 1970", {-100, 2'000'000}, milliseconds(1000), {-99, 0}},
    {"on a second before 1970", {-100, 0}, milliseconds(1000), {-99, 0}},
    {"in 1901", {k1901, 998'000'000}, milliseconds(1000), {k1901 + 1, 0}},
    {"in 2300", {k2300, 2'000'000}, milliseconds(1000), {k2300 + 1, 0}},
    {"about the year 100000", {kYear100000, 1}, milliseconds(1000), {kYear100000 + 1, 0}},
    {"a quarter-second interval", {k2026, 300'000'000}, milliseconds(250), {k2026, 500'000'000}},
    {"a quarter-second interval before 1970", {-1, 800'000'000}, milliseconds(250), {0, 0}},
    {"a three-second interval", {7, 0}, milliseconds(3000), {9, 0}},
    {"a three-second interval before 1970", {-4, 0}, milliseconds(3000), {-3, 0}},
    {"a 1.5-second interval", {1, 600'000'000}, milliseconds(1500), {3, 0}},
};

TEST(TickSchedule, TheNextTickIsTheNextWholeIntervalOnTheWallClock) {
    for (const NextTickCase& c : kNextTickCases) {
        const WallTime next = nextTickAfter(c.now, c.interval);
        EXPECT_EQ(next.seconds, c.next.seconds) << c.what;
        EXPECT_EQ(next.nanoseconds, c.next.nanoseconds) << c.what;
    }
}

// From the start, whatever the date, the ticks come one second apart on the seconds: the
// sixth, which ends the signature, comes between five and six seconds after the start.
TEST(TickSchedule, TicksOneSecondApartAtAnyDate) {
    // Starting at -1 makes the run cross 1970, with its first tick at exactly 0.
    for (const std::int64_t start : {k2026, std::int64_t{-1}, k1901, k2300}) {
        WallTime now{start, 400'000'000};
        const WallTime first = nextTickAfter(now, milliseconds(1000));
        now = first;
        for (int tick = 2; tick <= 6; ++tick) {
            now.nanoseconds = 1'000'000;  // the loop wakes a little after the tick
            const WallTime next = nextTickAfter(now, milliseconds(1000));
            EXPECT_EQ(next.seconds, now.seconds + 1) << start << " tick " << tick;
            EXPECT_EQ(next.nanoseconds, 0) << start << " tick " << tick;
            now = next;
        }
        // The first tick is at start + 1 and five more follow, so the sixth is at start + 6, which
        // is 5.6 s after a start 0.4 s into its second.
        EXPECT_EQ(now.seconds - start, 6) << start;
    }
}

TEST(TickSchedule, TimeUntilATickNeverBelowZero) {
    EXPECT_EQ(timeUntil({10, 400'000'000}, {11, 0}), nanoseconds(600'000'000));
    // The nanoseconds alone differ by -800'000'000, so one of the seconds has to be borrowed: -1.1
    // s to -0.9 s is 0.2 s.
    EXPECT_EQ(timeUntil({-2, 900'000'000}, {-1, 100'000'000}), nanoseconds(200'000'000));
    EXPECT_EQ(timeUntil({k2300, 0}, {k2300 + 1, 0}), nanoseconds(1'000'000'000));
    EXPECT_EQ(timeUntil({11, 1}, {11, 0}), nanoseconds::zero());
    EXPECT_EQ(timeUntil({11, 0}, {11, 0}), nanoseconds::zero());
    // The gap of about 2.08e19 ns does not fit the result, which must stop at the maximum and not
    // wrap.
    EXPECT_EQ(timeUntil({-k2300, 0}, {k2300, 0}), nanoseconds::max());  // a clock set far back
}

// What a loop sees on waking: started at 10.4 s, the first tick falls at 11 s.
struct WakeCase {
    const char* what;
    WallTime wokeAt;
    bool due;
    nanoseconds sleepAfter;  // what the loop may sleep next, when no tick was due
};

const std::vector<WakeCase> kWakeCases{
    {"early, before the tick", {10, 900'000'000}, false, nanoseconds(100'000'000)},
    {"on the tick", {11, 0}, true, {}},
    {"late, after the tick", {11, 3'000'000}, true, {}},
    {"the clock set an hour forward", {3611, 200'000'000}, true, {}},
    {"the clock set back within the second", {10, 100'000'000}, false, nanoseconds(900'000'000)},
    {"the clock set an hour back", {-3589, 700'000'000}, false, nanoseconds(300'000'000)},
    {"the clock set back before 1970", {-50, 250'000'000}, false, nanoseconds(750'000'000)},
};

TEST(TickSchedule, ALoopWakingTicksWhenDueAndNeverSleepsPastTheNextSecond) {
    for (const WakeCase& c : kWakeCases) {
        TickSchedule ticks(milliseconds(1000), {10, 400'000'000});
        EXPECT_EQ(ticks.due(c.wokeAt), c.due) << c.what;
        if (c.due) {
            ticks.ticked(c.wokeAt);
            EXPECT_FALSE(ticks.due(c.wokeAt)) << c.what << ": one tick, not two";
            EXPECT_LE(ticks.left(c.wokeAt), nanoseconds(1'000'000'000)) << c.what;
        } else {
            EXPECT_EQ(ticks.left(c.wokeAt), c.sleepAfter) << c.what;
        }
    }
}

}  // namespace
}  // namespace tovik
