// What the handlers need of the system besides their window and the keyboard.
#pragma once

#include <string>
#include <vector>

#include "toolkit/geometry.hpp"

namespace tovik {

struct LocalDateTime {
    int year, month, day, hour, minute, second;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Services {
public:
    virtual ~Services() = default;
    // The primary monitor's rectangle, where the window opens (screen pixels).
    virtual PixelRect primaryMonitor() = 0;
    // Where on the screens a window can be seen and got hold of: each monitor's rectangle, or
    // its work area where the system keeps one (screen pixels).
    virtual std::vector<PixelRect> monitors() = 0;
    virtual LocalDateTime now() = 0;
    virtual std::string shortDate(const LocalDateTime& when) = 0;        // the locale's short date
    virtual std::string timeWithSeconds(const LocalDateTime& when) = 0;  // the locale's time form
    virtual void endProgram() = 0;                                       // at once
};

}  // namespace tovik
