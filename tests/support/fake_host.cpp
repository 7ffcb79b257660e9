#include "support/fake_host.hpp"

#include <cstdio>

namespace tovik::testing {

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
