// The corner label's caption for a second of the wall clock, as the user's locale writes it,
// in UTF-8: the date (strftime %x) above the time (%X), converted with iconv from the locale's
// own encoding. The tests' own way of writing it, apart from the program's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tovik::testing {

// Takes the locale from the environment (LC_ALL, LC_TIME, LANG) for the whole process.
void useEnvironmentLocale();

// The caption for that second (since 1970) in the local time zone; none where the locale's
// text cannot be converted.
std::optional<std::string> wallClockCaption(std::int64_t seconds);

}  // namespace tovik::testing
