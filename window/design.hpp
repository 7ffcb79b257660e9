// The keypad window's fixed design: every control, its place in twips, caption, font, colours.
#pragma once

#include <span>
#include <string_view>

#include "keys/key_tables.hpp"
#include "toolkit/form.hpp"

namespace tovik {

// Built once; key captions come from the key tables.
const WindowDesign& keypadDesign();

// The name of the panel that holds a group's keys.
std::string_view panelOf(KeyGroup group);

// The controls the keypad's handlers act on, as ids in a form built from keypadDesign(): they
// follow from the design's order when it is compiled, so none is looked up by name at run time.
namespace keypad_controls {
ControlId closeKey();       // Label6, the "X"
ControlId closeBackdrop();  // Shape1, the rounded shape behind it
ControlId clock();          // Label5
ControlId panel(KeyGroup group);
std::span<const ControlId> keys(KeyGroup group);  // in index order
}  // namespace keypad_controls

}  // namespace tovik
