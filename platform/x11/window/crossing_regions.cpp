#include "platform/x11/window/crossing_regions.hpp"

#include <algorithm>

namespace tovik::x11 {
namespace {

// The controls hit testing can return, bottom to top: the top-level panels and labels in the
// design's order, then the labels inside panels, which lie above everything.
std::vector<const Control*> stackingOrder(const Form& form) {
    std::vector<const Control*> order;
    for (const bool contained : {false, true}) {
        for (const Control& c : form.controls()) {
            if (c.container.has_value() == contained && c.design.kind != ControlKind::Shape) {
                order.push_back(&c);
            }
        }
    }
    return order;
}

}  // namespace

CrossingRegions::CrossingRegions(Display* display, Window parent, const Form& form) {
    XSetWindowAttributes attributes{};
    attributes.event_mask = EnterWindowMask;
    for (const Control* c : stackingOrder(form)) {
        const PixelRect& r = c->pixels;
        // Each new child is stacked above its earlier siblings.
        const Window child =
            XCreateWindow(display, parent, r.left, r.top, static_cast<unsigned>(r.width()),
                          static_cast<unsigned>(r.height()), 0, 0, InputOnly, CopyFromParent,
                          CWEventMask, &attributes);
        regions_.push_back({child, {r.left, r.top}});
    }
    XMapSubwindows(display, parent);
}

std::optional<Point> CrossingRegions::toParent(Window child, Point at) const {
    const auto found = std::ranges::find(regions_, child, &Region::window);
    if (found == regions_.end()) return std::nullopt;
    return Point{found->origin.x + at.x, found->origin.y + at.y};
}

}  // namespace tovik::x11
