// How long one wait of an end-to-end driver may last: the harness's bound (TOVIK_PATIENCE
// seconds, 120 unless set), long enough for a machine loaded by tests running beside it.
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>

namespace tovik::testing {

inline std::chrono::seconds patience() {
    const char* set = std::getenv("TOVIK_PATIENCE");
    constexpr long kDefault = 120;
    if (set == nullptr) return std::chrono::seconds(kDefault);
    char* end = nullptr;
    const long seconds = std::strtol(set, &end, 10);
    return std::chrono::seconds(end != set && *end == '\0' && seconds > 0 ? seconds : kDefault);
}

}  // namespace tovik::testing
