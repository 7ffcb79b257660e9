/*
 * Formats what the host fakes record or return as zero-padded text of fixed shape, independent of
 * the machine's locale, so tests can compare whole strings.
 */
#include "support/fake_host.hpp"

#include <cstdio>

namespace tovik::testing {

void RecordingWindowHost::seeThrough(Colour key) {
    char text[32];
    // Padded to six digits: 0xFF is recorded as "seeThrough 0x0000FF".
    std::snprintf(text, sizeof text, "seeThrough 0x%06X", key);
    intents.emplace_back(text);
}

std::string FakeServices::shortDate(const LocalDateTime& when) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", when.year, when.month, when.day);
    return text;
}

std::string FakeServices::timeWithSeconds(const LocalDateTime& when) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", when.hour, when.minute, when.second);
    return text;
}

}  // namespace tovik::testing
