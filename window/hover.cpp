/*
 * Repaints a whole group on every call, so no earlier highlight has to be remembered.
 */
#include "window/hover.hpp"

namespace tovik {
namespace {

// At most one key is lit: with highlighted 2 the third, with -1 none, since i starts at 0.
void recolour(Form& form, std::span<const ControlId> group, int highlighted) {
    for (std::size_t i = 0; i < group.size(); ++i) {
        const bool lit = static_cast<int>(i) == highlighted;
        form.setBackColour(group[i], lit ? kHighlightBack : kPlainBack);
        form.setForeColour(group[i], lit ? kHighlightText : kPlainText);
    }
}

}  // namespace

void highlightKey(Form& form, std::span<const ControlId> group, int index) {
    recolour(form, group, index);
}

void clearGroup(Form& form, std::span<const ControlId> group) { recolour(form, group, -1); }

}  // namespace tovik
