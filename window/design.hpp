// The keypad window's fixed design: every control, its place in twips, caption, font, colours.
#pragma once

#include <string_view>

#include "keys/key_tables.hpp"
#include "platform/toolkit.hpp"

namespace tovik {

// Built once; key captions come from the key tables.
const WindowDesign& keypadDesign();

// The panel that holds a group's keys.
std::string_view panelOf(KeyGroup group);

}  // namespace tovik
