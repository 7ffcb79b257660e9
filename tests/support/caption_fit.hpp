// Whether a label shows its whole caption: the caption's ink as the keypad shows it is the ink
// of the same lines drawn alone on a canvas with room all round, pixel for pixel, and none of
// that ink lies on the label's border or outside it. Backend-neutral: a test gives a painter
// that draws into a canvas it can read back, and the keypad's pixels from wherever it has them
// (painted in the test's own process, or read from the screen).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/form.hpp"
#include "toolkit/painter.hpp"

namespace tovik::testing {

// What a painter draws into and the test reads back.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual Painter& painter() = 0;
    // The pixels of area, row by row, as colour values (0x00BBGGRR): everything drawn so far.
    virtual std::vector<Colour> read(const PixelRect& area) = 0;
};

// The keypad's pixels of an area of its client area, row by row.
using KeypadPixels = std::function<std::vector<Colour>(const PixelRect& area)>;

// The room a canvas must have for captionFaults: a label's size and a margin all round.
int captionFitMargin(const Form& form, const Control& label);

// What is wrong with how the keypad shows the label's caption, one line per kind of fault with
// its first place; empty when the caption shows whole. scratch draws the caption alone and
// measures it; it must be at least the label's size plus twice captionFitMargin each way.
std::vector<std::string> captionFaults(const Form& form, const Control& label,
                                       const SystemColours& scheme, const KeypadPixels& keypad,
                                       Canvas& scratch);

}  // namespace tovik::testing
