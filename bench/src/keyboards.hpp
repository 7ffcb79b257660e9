// The keyboards measured side by side, and where on each the benchmark clicks and hovers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "options.hpp"
#include "process.hpp"

namespace bench {

// A point of a keyboard's main window as fractions of its width and height, so it holds
// wherever the window opens.
struct Spot {
    double x, y;
};

struct KeyUnderTest {
    std::string caption;
    Spot at;
    std::size_t events;  // key events the click sends
    std::string typed;   // what they type into the receiver
};

struct Keyboard {
    std::string name;
    Command command;
    std::optional<KeyUnderTest> tap;   // a one-key tap: a digit, or a letter where none shows
    std::optional<KeyUnderTest> avrg;  // "Avrg", where the keyboard has such a key
    Spot hoverFrom, hoverTo;           // the block of keys a hover storm sweeps
    std::string note;                  // said under the table
    std::string windowsExe;            // set when the program is a Windows one run under Wine
};

struct Lineup {
    std::vector<Keyboard> keyboards;   // Tovik first
    std::vector<std::string> missing;  // peers not installed, with how to get them
};

// Every keyboard of this machine that the options ask for. `environment` is given to each.
Lineup lineup(const Options& options, const std::vector<std::string>& environment);

}  // namespace bench
