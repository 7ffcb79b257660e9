/*
 * Clicks the keys of every key group through the given keyboard and prints the average CPU time of
 * a click. printCpuPerClick makes one untimed round, then divides the time of the counted rounds
 * by their clicks.
 */
#include "bench/keys/click_rounds.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "keys/key_dispatch.hpp"

namespace tovik::bench {
namespace {

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Clicks every key once; gives how many clicks that was.
int clickEveryKey(Keyboard& keyboard) {
    int clicks = 0;
    for (const KeyGroup group : kKeyGroups) {
        for (std::size_t index = 0; index < keyTable(group).size(); ++index) {
            clickKey(keyboard, group, static_cast<std::int16_t>(index));
            ++clicks;
        }
    }
    return clicks;
}

}  // namespace

int roundsFrom(int argc, char** argv, int byDefault) {
    if (argc == 1) return byDefault;
    // atoi gives 0 for text that is no number and max raises a negative count to 0, so "--rounds
    // -3" gives 0 just as a malformed command line does.
    if (argc == 3 && std::string_view(argv[1]) == "--rounds")
        return std::max(0, std::atoi(argv[2]));
    return 0;
}

void printCpuPerClick(Keyboard& keyboard, int rounds) {
    clickEveryKey(keyboard);
    int clicks = 0;
    const double start = cpuSeconds();
    for (int round = 0; round < rounds; ++round) clicks += clickEveryKey(keyboard);
    const double spent = cpuSeconds() - start;
    // Needs at least one round, or clicks is 0 here. For example, 0.02 s over 1,000 clicks prints
    // as 20.00 us.
    std::printf("%d clicks, %.2f us of CPU per click\n", clicks, spent * 1e6 / clicks);
}

}  // namespace tovik::bench
