/*
 * Searches a form for points that satisfy a hit test, trying each pixel of an area. barePoint and
 * seeThroughPoint differ only in the area and the condition they hand to clearest, which returns
 * the pixel with the most room around it, or nothing if no pixel qualifies. controlNamed turns the
 * text a script gives into a control's id.
 */
#include "design_points.hpp"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "toolkit/events.hpp"

namespace tovik::testing {
namespace {

// The pixel where hit(p) holds that lies farthest, along its row and column, from any pixel
// where it does not.
std::optional<Point> clearest(const Form& form, const PixelRect& area,
                              const std::function<bool(Point)>& hit) {
    std::optional<Point> best;
    int bestClearance = -1;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (!hit({x, y})) continue;
            int clearance = 1 << 30;
            for (const Point step : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
                int n = 1;
                Point p{x + step.x, y + step.y};
                // The window's edge ends a walk like a miss does. In a strip of five pixels, the
                // second gets 4 to the right and 2 to the left, so its clearance is 2; the middle
                // one gets 3. Reaching the clearance found so far also ends the walk, as going on
                // could not lower it.
                while (form.clientPixels().contains(p) && hit(p) && n < clearance) {
                    ++n;
                    p = {p.x + step.x, p.y + step.y};
                }
                clearance = std::min(clearance, n);
            }
            // Strictly greater, so among equals the topmost, then leftmost, pixel stays.
            if (clearance > bestClearance) {
                bestClearance = clearance;
                best = Point{x, y};
            }
        }
    }
    return best;
}

}  // namespace

std::optional<ControlId> controlNamed(const Form& form, std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return form.find(text);
    // "Label2:4" becomes the name Label2 and index 4. atoi gives 0 for an index that does not
    // start with a number.
    return form.find(text.substr(0, colon), std::atoi(std::string(text.substr(colon + 1)).c_str()));
}

std::optional<Point> barePoint(const Form& form, ControlId id) {
    return clearest(form, form.control(id).pixels, [&](Point p) {
        const Hit hit = hitTest(form, p);
        return hit.kind == HitKind::Control && hit.control == id;
    });
}

std::optional<Point> seeThroughPoint(const Form& form) {
    return clearest(form, form.clientPixels(),
                    [&](Point p) { return hitTest(form, p).kind == HitKind::Background; });
}

}  // namespace tovik::testing
