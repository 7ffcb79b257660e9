// The local time and its forms in the user's locale, for the clock of either Linux backend.
#pragma once

#include <ctime>
#include <string>

#include "toolkit/services.hpp"
#include "toolkit/tick_schedule.hpp"

namespace tovik::desktop {

// The wall clock, read to the nanosecond (CLOCK_REALTIME): time() reads a coarser clock that
// right after a second begins can still give the one before.
WallTime wallClock();

class LocalClock {
public:
    LocalDateTime now();
    std::string shortDate(const LocalDateTime& when);        // %x, in UTF-8
    std::string timeWithSeconds(const LocalDateTime& when);  // %X, in UTF-8

private:
    [[nodiscard]] std::string format(const LocalDateTime& when, const wchar_t* pattern) const;

    std::tm reading_{};  // the last reading of the local time, with its weekday and zone
    std::time_t zoneCheckedMinute_ = -1;
};

}  // namespace tovik::desktop
