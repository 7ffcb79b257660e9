#include "platform/linux/local_clock.hpp"

#include <array>
#include <cwchar>
#include <string_view>
#include <type_traits>

namespace tovik::desktop {
namespace {

// Wide characters (UTF-32 with glibc) as UTF-8.
std::string utf8(std::wstring_view text) {
    std::string out;
    for (const wchar_t c : text) {
        const auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(c));
        const auto byte = [&](std::uint32_t bits) { out.push_back(static_cast<char>(bits)); };
        if (code < 0x80U) {
            byte(code);
        } else if (code < 0x800U) {
            byte(0xC0U | (code >> 6U));
            byte(0x80U | (code & 0x3FU));
        } else if (code < 0x10000U) {
            byte(0xE0U | (code >> 12U));
            byte(0x80U | ((code >> 6U) & 0x3FU));
            byte(0x80U | (code & 0x3FU));
        } else {
            byte(0xF0U | (code >> 18U));
            byte(0x80U | ((code >> 12U) & 0x3FU));
            byte(0x80U | ((code >> 6U) & 0x3FU));
            byte(0x80U | (code & 0x3FU));
        }
    }
    return out;
}

}  // namespace

WallTime wallClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return {now.tv_sec, static_cast<std::int32_t>(now.tv_nsec)};
}

// glibc looks at the zone file again (a stat) on every call of tzset, which mktime makes, but
// not on localtime_r: so the clock asks for a new look once a minute, which is soon enough to
// follow a change of the time zone, and formats from the reading itself.
LocalDateTime LocalClock::now() {
    const std::time_t seconds = wallClock().seconds;
    if (seconds / 60 != zoneCheckedMinute_) {
        zoneCheckedMinute_ = seconds / 60;
        tzset();
    }
    localtime_r(&seconds, &reading_);
    return {reading_.tm_year + 1900, reading_.tm_mon + 1, reading_.tm_mday,
            reading_.tm_hour,        reading_.tm_min,     reading_.tm_sec};
}

// The locale's forms come in its own encoding from strftime (EUC-JP, GB18030, ...), and in
// Unicode from wcsftime, whatever the encoding: the program draws UTF-8.
std::string LocalClock::format(const LocalDateTime& when, const wchar_t* pattern) const {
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
    std::array<wchar_t, 128> text{};
    const std::size_t length = std::wcsftime(text.data(), text.size(), pattern, &tm);
    return utf8({text.data(), length});
}

std::string LocalClock::shortDate(const LocalDateTime& when) { return format(when, L"%x"); }

std::string LocalClock::timeWithSeconds(const LocalDateTime& when) { return format(when, L"%X"); }

}  // namespace tovik::desktop
