// The local time and its forms in the user's locale, for the clock of either Linux backend.
#pragma once

#include <ctime>
#include <string>

#include "toolkit/services.hpp"

namespace tovik::x11 {

class LocalClock {
public:
    LocalDateTime now();
    std::string shortDate(const LocalDateTime& when);        // strftime %x
    std::string timeWithSeconds(const LocalDateTime& when);  // strftime %X

private:
    [[nodiscard]] std::string format(const LocalDateTime& when, const char* pattern) const;

    std::tm reading_{};  // the last reading of the local time, with its weekday and zone
    std::time_t zoneCheckedMinute_ = -1;
};

}  // namespace tovik::x11
