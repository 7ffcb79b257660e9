// Prints where the keypad's window and every control lie, in client pixels at a DPI, so the
// scripts click and sample the real window at places taken from the design itself:
//
//   design_pixels [DPI]
//   window WIDTH HEIGHT CORNER-RADIUS
//   NAME INDEX KIND LEFT TOP RIGHT BOTTOM    (INDEX -1 outside a key group; RIGHT, BOTTOM
//                                           exclusive)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/round_rect.hpp"
#include "window/design.hpp"

namespace {

const char* kindName(tovik::ControlKind kind) {
    switch (kind) {
        case tovik::ControlKind::Panel: return "panel";
        case tovik::ControlKind::Label: return "label";
        case tovik::ControlKind::Shape: return "shape";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    const int dpi = argc > 1 ? std::atoi(argv[1]) : 96;
    const tovik::Form form(tovik::keypadDesign(), dpi);
    const tovik::PixelRect client = form.clientPixels();
    std::printf("window %d %d %d\n", client.width(), client.height(),
                form.twipsToPixels(tovik::kShapeCornerTwips));
    for (const tovik::Control& c : form.controls()) {
        std::printf("%s %d %s %d %d %d %d\n", std::string(c.design.name).c_str(), c.design.index,
                    kindName(c.design.kind), c.pixels.left, c.pixels.top, c.pixels.right,
                    c.pixels.bottom);
    }
    return 0;
}
