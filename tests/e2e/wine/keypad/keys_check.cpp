// Waits until the receiver has logged, from a given line on, the key events of the keys named,
// then tells whether those lines are exactly what the keys produce, in order, with no focus
// change in between.
//
//   keys_check LOG FIRST-LINE GROUP:INDEX...
//
// FIRST-LINE counts from 1. Exits 0 when right, 1 when wrong (the differences are printed),
// 2 on bad arguments; waits at most 30 s for the events to arrive.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "e2e/wine/key_check.hpp"

namespace {

using tovik::testing::ExpectedKey;
using tovik::testing::LogLine;

constexpr DWORD kWaitMs = 30000;
constexpr DWORD kPollMs = 50;

const ExpectedKey* findKey(const std::string& name) {
    const std::size_t colon = name.find(':');
    if (colon == std::string::npos) return nullptr;
    const std::string group = name.substr(0, colon);
    const int index = std::atoi(name.c_str() + colon + 1);
    for (const ExpectedKey& k : tovik::testing::expectedKeys()) {
        if (k.group == group && k.index == index) return &k;
    }
    return nullptr;
}

std::size_t keyEvents(std::span<const LogLine> lines) {
    std::size_t n = 0;
    for (const LogLine& l : lines) {
        n += l.kind == LogLine::Kind::KeyDown || l.kind == LogLine::Kind::KeyUp;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: keys_check LOG FIRST-LINE GROUP:INDEX...\n");
        return 2;
    }
    const std::size_t first = static_cast<std::size_t>(std::atoi(argv[2]));
    // All the keys as one: their events and characters one after the other.
    ExpectedKey all{"", -1, "", {}, ""};
    for (int i = 3; i < argc; ++i) {
        const ExpectedKey* key = findKey(argv[i]);
        if (key == nullptr || first < 1) {
            std::fprintf(stderr, "keys_check: no key %s\n", argv[i]);
            return 2;
        }
        all.events.insert(all.events.end(), key->events.begin(), key->events.end());
        all.arrives += key->arrives;
    }

    std::vector<LogLine> received;
    for (DWORD waited = 0;; waited += kPollMs) {
        const std::vector<LogLine> log = tovik::testing::readLog(argv[1]);
        received.assign(log.begin() + static_cast<std::ptrdiff_t>(std::min(first - 1, log.size())),
                        log.end());
        if (keyEvents(received) >= all.events.size() || waited >= kWaitMs) break;
        Sleep(kPollMs);
    }
    const std::vector<std::string> problems = tovik::testing::checkKey(all, received);
    for (const std::string& p : problems) std::printf("  %s\n", p.c_str());
    if (problems.empty())
        std::printf("keys_check: %zu key events as expected\n", all.events.size());
    return problems.empty() ? 0 : 1;
}
