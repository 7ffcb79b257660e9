/*
 * Turns the command line into an Options value and wraps a benchmark's run so that a failure ends
 * in an exit status. parseOptions reads the arguments as pairs of flag and value and sends the
 * numeric ones through number(). Both report errors as std::invalid_argument with the usage text
 * already in the message, so runWithOptions prints it unaltered. The benchmark's own function is
 * called only after parsing has succeeded.
 */
#include "options.hpp"

#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace bench {

namespace {

constexpr std::string_view kUsage =
    "usage: tovik-bench --tovik PATH --work DIR [--tovik-exe PATH] [--wine-floor-exe PATH]\n"
    "                   [--runs N] [--starts N]\n"
    "                   [--idle-seconds S] [--clicks N] [--motions N] [--only NAME,...]\n"
    "                   [--variant NAME=PATH]...\n";

// std::stod stops at the first character it cannot use, so the count it returns is compared with
// the whole length: "10s" uses 2 of 3 characters and is refused. Its own exceptions, for text that
// is no number or is out of range, are swallowed so that they end in the same message as zero or a
// negative value.
double number(const std::string& flag, const char* text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used == std::string_view(text).size() && value > 0) return value;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(flag + " needs a positive number\n" + std::string(kUsage));
}

}  // namespace

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc)
            throw std::invalid_argument(flag + " needs a value\n" + std::string(kUsage));
        // Steps over the value too, so the loop's own increment lands on the next flag.
        const char* value = argv[++i];
        if (flag == "--tovik") {
            options.tovik = value;
        } else if (flag == "--tovik-exe") {
            options.tovikExe = value;
        } else if (flag == "--wine-floor-exe") {
            options.wineFloorExe = value;
        } else if (flag == "--work") {
            options.workDir = value;
        } else if (flag == "--runs") {
            options.runs = static_cast<int>(number(flag, value));
        } else if (flag == "--starts") {
            options.starts = static_cast<int>(number(flag, value));
        } else if (flag == "--idle-seconds") {
            options.idleSeconds = number(flag, value);
        } else if (flag == "--clicks") {
            options.clicks = static_cast<int>(number(flag, value));
        } else if (flag == "--motions") {
            options.motions = static_cast<int>(number(flag, value));
        } else if (flag == "--variant") {
            const std::string text = value;
            // Splits at the first '=', so the path may hold more of them: "a=/x=y" gives the name
            // "a" and the path "/x=y".
            const std::size_t equals = text.find('=');
            if (equals == std::string::npos || equals == 0) {
                throw std::invalid_argument("--variant needs NAME=PATH\n" + std::string(kUsage));
            }
            options.variants.emplace_back(text.substr(0, equals), text.substr(equals + 1));
        } else if (flag == "--only") {
            std::istringstream names(value);
            for (std::string name; std::getline(names, name, ',');) options.only.insert(name);
        } else {
            throw std::invalid_argument("unknown option " + flag + "\n" + std::string(kUsage));
        }
    }
    if (options.tovik.empty() || options.workDir.empty()) {
        throw std::invalid_argument(std::string(kUsage));
    }
    // The full runs count as start-up samples, so there can't be fewer starts than runs: --runs 12
    // with the default of 10 starts gives 12 starts.
    if (options.starts < options.runs) options.starts = options.runs;
    return options;
}

int runWithOptions(int argc, char** argv, const char* name,
                   const std::function<void(Options&)>& run) {
    Options options;
    try {
        options = parseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << e.what();
        return 2;
    }
    // Kept apart from the parsing above, so that a std::invalid_argument thrown by the run itself
    // returns 1 and not 2.
    try {
        run(options);
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace bench
