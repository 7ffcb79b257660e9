// Places in the keypad's design that the end-to-end tests click and sample, from the design
// itself at a DPI: a control by name, a point nothing lies on, a see-through point.
#pragma once

#include <optional>
#include <string_view>

#include "toolkit/form.hpp"

namespace tovik::testing {

// "Label2:4", "Picture1".
std::optional<ControlId> controlNamed(const Form& form, std::string_view text);

// A point of the control that nothing lies on, as far from everything else as it gets.
std::optional<Point> barePoint(const Form& form, ControlId id);

// Such a point of the window's bare background.
std::optional<Point> seeThroughPoint(const Form& form);

}  // namespace tovik::testing
