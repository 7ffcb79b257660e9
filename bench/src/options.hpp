// What one benchmark run measures, and how long it takes at it.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Options {
    int runs = 3;                // full runs of every keyboard
    int starts = 10;             // start-up samples of every keyboard (the full runs count)
    double idleSeconds = 15;     // scaled to a minute
    int clicks = 60;             // counted clicks per key and run, after a few uncounted ones
    int motions = 1000;          // pointer motions of one hover storm
    std::string tovik;           // the native Linux program
    std::string tovikExe;        // the Windows program, run under Wine where present
    std::string wineFloorExe;    // a bare Windows window, run under the same Wine
    std::string workDir;         // scratch space: home, logs, the Wine prefix
    std::set<std::string> only;  // keyboard names; empty: all installed
    // Other builds of the native program measured beside it, e.g. a candidate change.
    std::vector<std::pair<std::string, std::string>> variants;  // name, path
};

// Throws std::invalid_argument with a usage text on a bad command line.
Options parseOptions(int argc, char** argv);

// A benchmark's whole run with the options of its command line: the exit status, 2 with the
// usage on a bad command line, 1 when the run throws (said under the benchmark's name).
int runWithOptions(int argc, char** argv, const char* name,
                   const std::function<void(Options&)>& run);

}  // namespace bench
