// How a form is painted: the order of its controls, the rounded shapes' geometry and the
// layout of captions, the same for every backend's painter.
#pragma once

#include <string_view>
#include <vector>

#include "toolkit/form.hpp"
#include "toolkit/painter.hpp"
#include "toolkit/round_rect.hpp"

namespace tovik {

// Paints everything of the form that meets area, in the design's order: the window's
// background, the top-level controls as listed, then the labels inside the panels.
void paintForm(const Form& form, Painter& painter, const SystemColours& scheme,
               const PixelRect& area);

// Lines of a caption as laid out in a label of the given inner width: hard breaks at "\r\n",
// soft breaks at spaces when a line is too wide.
std::vector<std::string_view> layoutCaption(std::string_view caption, int width, Painter& painter,
                                            const FontSpec& font);

// The area of a label its caption is drawn in: inside its border, if it has one.
PixelRect captionArea(const Control& label);

// One line of a label's caption where it is drawn.
struct CaptionLine {
    std::string_view text;
    FontSpec font;
    Point baseline;  // the start of the line's baseline, in client pixels
};

// A label's caption as paintForm draws it: centred in the caption area, laid out from its top
// one em per line, the baseline an em ascent below each line's top, as a face whose line is one
// em high (SimSun) lays out. The caption is drawn whole wherever it can be: a line whose ink
// reaches higher than its em box goes down until the ink starts at the line's top, and one
// whose ink would pass the area's bottom goes up until it ends there, but never above the
// area's top. Across, a line is centred by its advance; a line whose ink does not fit the
// label's width with a pixel to spare on either side even after the soft breaks (a single word)
// is drawn at the largest smaller size at which it does, so it never runs into a side. Ink that
// fits at no size starts at the area's left.
std::vector<CaptionLine> captionLines(const Form& form, const Control& label, Painter& painter);

}  // namespace tovik
