// Whether the keypad on the screen looks as its model says: see-through where nothing is
// painted, frames and outlines where they belong, every control in its colours and with its
// caption drawn.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "screen_image.hpp"
#include "toolkit/form.hpp"

namespace tovik::testing {

struct LookExpectations {
    Rgb seeThrough;                 // what shows below the window
    bool seeThroughUnique = true;   // no painted pixel may have that colour
    std::map<ControlId, Rgb> back;  // background (a shape's fill) other than the design's
    std::map<ControlId, Rgb> ink;   // caption colour other than the design's
};

// "Label2:4", "Picture1".
std::string controlName(const Control& c);

// The expectations that options change from the design's, with seeThrough below the window:
//   --see-through #rrggbb         what shows below instead (painted pixels may have it too)
//   --back NAME[:INDEX]=#rrggbb   a control's background
//   --ink NAME[:INDEX]=#rrggbb    a caption's colour
// Empty, with the reason in why, for options it does not know.
std::optional<LookExpectations> parseLookOptions(const Form& form,
                                                 std::span<const std::string> options,
                                                 Rgb seeThrough, std::string& why);

// Everything that differs, one line each; empty when the screen matches.
std::vector<std::string> checkLook(const Form& form, const ScreenImage& screen,
                                   const LookExpectations& expected);

}  // namespace tovik::testing
