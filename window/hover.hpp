// The only feedback a never-focused keypad can give: the key under the mouse in cyan with red
// text, the rest of its group white with black text.
#pragma once

#include <span>

#include "toolkit/form.hpp"

namespace tovik {

inline constexpr Colour kHighlightBack = 0xFFFF00;  // cyan
inline constexpr Colour kHighlightText = 0x0000FF;  // red
inline constexpr Colour kPlainBack = 0xFFFFFF;
inline constexpr Colour kPlainText = 0x000000;

// Recolours the whole group, in rising index order, with `index` highlighted.
void highlightKey(Form& form, std::span<const ControlId> group, int index);

// Every key of the group plain again.
void clearGroup(Form& form, std::span<const ControlId> group);

}  // namespace tovik
