/*
 * Formats a second as local date and time in the process's current locale, joins them with CR LF
 * and converts the result to UTF-8. Call useEnvironmentLocale first: until then the program runs
 * in the C locale, and both strftime and nl_langinfo follow the locale set.
 */
#include "wall_clock_caption.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <array>
#include <clocale>
#include <ctime>
#include <vector>

namespace tovik::testing {
namespace {

std::optional<std::string> toUtf8(const std::string& text) {
    const iconv_t convert = iconv_open("UTF-8", nl_langinfo(CODESET));
    if (convert == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in = text;
    // A UTF-8 character takes at most four bytes, so 10 input bytes get 44; the extra four keep
    // the buffer non-empty for empty text.
    std::vector<char> out(in.size() * 4 + 4);
    char* from = in.data();
    char* to = out.data();
    std::size_t fromLeft = in.size(), toLeft = out.size();
    const bool converted =
        iconv(convert, &from, &fromLeft, &to, &toLeft) != static_cast<size_t>(-1);
    iconv_close(convert);
    if (!converted || fromLeft != 0) return std::nullopt;
    return std::string(out.data(), static_cast<std::size_t>(to - out.data()));
}

std::string formatted(const std::tm& when, const char* pattern) {
    std::array<char, 256> text{};
    return {text.data(), std::strftime(text.data(), text.size(), pattern, &when)};
}

}  // namespace

void useEnvironmentLocale() { std::setlocale(LC_ALL, ""); }

std::optional<std::string> wallClockCaption(std::int64_t seconds) {
    const auto at = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&at, &local) == nullptr) return std::nullopt;
    return toUtf8(formatted(local, "%x") + "\r\n" + formatted(local, "%X"));
}

}  // namespace tovik::testing
