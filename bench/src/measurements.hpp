// The figures, each measured the same way for every keyboard.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "keyboards.hpp"
#include "process.hpp"
#include "rect.hpp"
#include "stage.hpp"

namespace bench {

struct Startup {
    double mappedMs;      // exec to the main window mapped
    double firstDrawnMs;  // exec to the first drawing in it
    double paintedMs;     // exec to the last drawing in it before it went quiet
    double cpuMs;         // CPU time it used from exec until it went quiet
    Rect window;          // the main window, root coordinates
};

// Starts the keyboard and waits until its window is mapped and has drawn nothing for a while.
// On failure `child` is stopped and `why` says what went wrong.
std::optional<Startup> startKeyboard(Stage& stage, const Keyboard& keyboard,
                                     std::unique_ptr<Child>& child, std::string& why);

// Stops it by its process group and waits until its windows are gone.
void stopKeyboard(Stage& stage, std::unique_ptr<Child>& child);

struct Idle {
    double cpuMsPerMinute, wakeupsPerMinute, preemptionsPerMinute, rectanglesPerMinute,
        requestsPerMinute;
    std::string commonestRequests;  // per minute
};
Idle measureIdle(Stage& stage, pid_t keyboard, double seconds);

struct Clicks {
    // From the button release to the receiver reading the KeyPress of the last key of the
    // click's sequence, and to it reading the last event of all.
    std::vector<double> toLastPressMs;
    std::vector<double> toLastEventMs;
    std::vector<double> requestsPerClick;  // X requests each of a few further clicks sent
    int wrong = 0;                         // clicks that typed something else or nothing
    std::string wrongSample;               // what one of them typed
};
Clicks measureClicks(Stage& stage, const Rect& window, const KeyUnderTest& key, int clicks);

struct Hover {
    double requestsPerMotion, rectanglesPerMotion, pixelsPerMotion, cpuMsPer1000Motions;
    std::string commonestRequests;  // the requests it sent most, per 1,000 motions
};
Hover measureHover(Stage& stage, pid_t keyboard, const Rect& window, Spot from, Spot to,
                   int motions);

}  // namespace bench
