/*
 * Reads the clock and writes dates as text through the C library: now() turns struct tm's offsets
 * into calendar numbers, and format() turns them back before strftime applies the locale's form.
 */
#include "platform/x11/x11_services.hpp"

#include <array>
#include <ctime>

namespace tovik::x11 {
namespace {

std::string format(const LocalDateTime& when, const char* pattern) {
    std::tm tm{};
    tm.tm_year = when.year - 1900;
    tm.tm_mon = when.month - 1;
    tm.tm_mday = when.day;
    tm.tm_hour = when.hour;
    tm.tm_min = when.minute;
    tm.tm_sec = when.second;
    // With -1 mktime works out itself whether daylight saving applies; 0 would claim standard time
    // and could move a summer time by an hour.
    tm.tm_isdst = -1;
    std::mktime(&tm);  // fills in the weekday and daylight saving some locales' forms show
    std::array<char, 128> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), pattern, &tm);
    // A text that does not fit the 128 bytes makes strftime return 0, which gives an empty string.
    return {text.data(), length};
}

}  // namespace

int X11Services::screenWidthPixels() { return DisplayWidth(display_, DefaultScreen(display_)); }

LocalDateTime X11Services::now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string X11Services::shortDate(const LocalDateTime& when) { return format(when, "%x"); }

std::string X11Services::timeWithSeconds(const LocalDateTime& when) { return format(when, "%X"); }

}  // namespace tovik::x11
