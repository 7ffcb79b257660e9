#include "window/reachable.hpp"

#include <algorithm>
#include <cstdlib>

namespace tovik {
namespace {

// The edges of the panel and of its labels inside it, each once, in order.
std::vector<int> edges(int first, int last, std::vector<int> inner) {
    inner.push_back(first);
    inner.push_back(last);
    std::erase_if(inner, [&](int e) { return e < first || e > last; });
    std::sort(inner.begin(), inner.end());
    inner.erase(std::unique(inner.begin(), inner.end()), inner.end());
    return inner;
}

PixelRect shifted(const PixelRect& r, Point by) {
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

// The last reachable point on the straight way from `from` (reachable) to `to`, found by
// halving: the way leaves the monitors once, or the point found is reachable all the same.
Point farthestAlong(const Form& form, Point from, Point to, std::span<const PixelRect> monitors) {
    const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    const auto at = [&](int step) {
        return Point{from.x + (to.x - from.x) * step / steps,
                     from.y + (to.y - from.y) * step / steps};
    };
    if (steps == 0 || reachable(form, to, monitors)) return to;
    int good = 0, bad = steps;
    while (bad - good > 1) {
        const int middle = good + (bad - good) / 2;
        (reachable(form, at(middle), monitors) ? good : bad) = middle;
    }
    return at(good);
}

// The value nearest to v in [low, high].
int nearestWithin(int v, int low, int high) { return std::max(low, std::min(v, high)); }

// The nearest place to wanted at which some cell of the background meets the monitor: for each
// cell, the places where it does form a rectangle.
Point nearestReachable(const Form& form, Point wanted, const PixelRect& monitor) {
    Point best = wanted;
    long long bestDistance = -1;
    for (const PixelRect& cell : panelBackgrounds(form)) {
        const Point at{
            nearestWithin(wanted.x, monitor.left - cell.right + 1, monitor.right - cell.left - 1),
            nearestWithin(wanted.y, monitor.top - cell.bottom + 1, monitor.bottom - cell.top - 1)};
        const long long dx = at.x - wanted.x, dy = at.y - wanted.y;
        const long long distance = dx * dx + dy * dy;
        if (bestDistance < 0 || distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

// The labels of a panel lie inside it and never overlap: cut along every edge, each cell of
// the grid is either wholly under a label or wholly background.
std::vector<PixelRect> panelBackgrounds(const Form& form) {
    std::vector<PixelRect> background;
    const auto controls = form.controls();
    for (std::size_t p = 0; p < controls.size(); ++p) {
        const Control& panel = controls[p];
        if (panel.design.kind != ControlKind::Panel) continue;
        std::vector<PixelRect> labels;
        std::vector<int> xs, ys;
        for (const Control& c : controls) {
            if (c.container != static_cast<ControlId>(p)) continue;
            labels.push_back(c.pixels);
            xs.insert(xs.end(), {c.pixels.left, c.pixels.right});
            ys.insert(ys.end(), {c.pixels.top, c.pixels.bottom});
        }
        xs = edges(panel.pixels.left, panel.pixels.right, std::move(xs));
        ys = edges(panel.pixels.top, panel.pixels.bottom, std::move(ys));
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                const PixelRect cell{xs[i], ys[j], xs[i + 1], ys[j + 1]};
                const bool covered =
                    std::any_of(labels.begin(), labels.end(), [&](const PixelRect& l) {
                        return l.contains({cell.left, cell.top});
                    });
                if (!covered) background.push_back(cell);
            }
        }
    }
    return background;
}

bool reachable(const Form& form, Point windowAt, std::span<const PixelRect> monitors) {
    const std::vector<PixelRect> background = panelBackgrounds(form);
    return std::any_of(background.begin(), background.end(), [&](const PixelRect& cell) {
        const PixelRect onScreen = shifted(cell, windowAt);
        return std::any_of(monitors.begin(), monitors.end(),
                           [&](const PixelRect& m) { return onScreen.intersects(m); });
    });
}

Point keepReachable(const Form& form, Point from, Point wanted,
                    std::span<const PixelRect> monitors) {
    if (reachable(form, wanted, monitors) || !reachable(form, from, monitors)) return wanted;
    const Point stopped = farthestAlong(form, from, wanted, monitors);
    const Point slid = farthestAlong(form, stopped, {stopped.x, wanted.y}, monitors);
    return farthestAlong(form, slid, {wanted.x, slid.y}, monitors);
}

Point openingPlaceOn(const Form& form, Point wanted, const PixelRect& monitor) {
    const PixelRect client = form.clientPixels();
    const Point onMonitor{
        std::max(monitor.left, std::min(wanted.x, monitor.right - client.width())),
        std::max(monitor.top, std::min(wanted.y, monitor.bottom - client.height()))};
    const std::vector<PixelRect> monitors{monitor};
    if (reachable(form, onMonitor, monitors) || monitor.width() <= 0 || monitor.height() <= 0) {
        return onMonitor;
    }
    return nearestReachable(form, onMonitor, monitor);
}

}  // namespace tovik
