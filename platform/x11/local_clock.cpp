#include "platform/x11/local_clock.hpp"

#include <array>

namespace tovik::x11 {

// glibc looks at the zone file again (a stat) on every call of tzset, which mktime makes, but
// not on localtime_r: so the clock asks for a new look once a minute, which is soon enough to
// follow a change of the time zone, and formats from the reading itself.
LocalDateTime LocalClock::now() {
    const std::time_t seconds = std::time(nullptr);
    if (seconds / 60 != zoneCheckedMinute_) {
        zoneCheckedMinute_ = seconds / 60;
        tzset();
    }
    localtime_r(&seconds, &reading_);
    return {reading_.tm_year + 1900, reading_.tm_mon + 1, reading_.tm_mday,
            reading_.tm_hour,        reading_.tm_min,     reading_.tm_sec};
}

std::string LocalClock::format(const LocalDateTime& when, const char* pattern) const {
    std::tm tm = reading_;
    if (LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                      tm.tm_sec} != when) {
        tm = std::tm{};
        tm.tm_year = when.year - 1900;
        tm.tm_mon = when.month - 1;
        tm.tm_mday = when.day;
        tm.tm_hour = when.hour;
        tm.tm_min = when.minute;
        tm.tm_sec = when.second;
        tm.tm_isdst = -1;
        std::mktime(&tm);  // fills in the weekday and daylight saving some locales' forms show
    }
    std::array<char, 128> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), pattern, &tm);
    return {text.data(), length};
}

std::string LocalClock::shortDate(const LocalDateTime& when) { return format(when, "%x"); }

std::string LocalClock::timeWithSeconds(const LocalDateTime& when) { return format(when, "%X"); }

}  // namespace tovik::x11
