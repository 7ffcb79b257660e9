/*
 * Turns the form's controls into a list of rectangles that do not overlap. For each pixel row the
 * covered runs are collected, sorted and merged; a row whose runs equal those of the row above
 * only stretches the rectangles already made. Comparing whole rows works because merging leaves
 * one form for the same set of pixels.
 */
#include "toolkit/see_through.hpp"

#include <algorithm>
#include <optional>

#include "toolkit/painting.hpp"

namespace tovik {
namespace {

struct Run {
    int left, right;
    friend bool operator==(const Run&, const Run&) = default;
};

// The part of row y a control covers; a shape only inside its rounded outline.
std::optional<Run> runOf(const Form& form, const Control& c, int y) {
    const PixelRect& r = c.pixels;
    if (y < r.top || y >= r.bottom || r.left >= r.right) return std::nullopt;
    if (c.design.kind != ControlKind::Shape) return Run{r.left, r.right};
    const PixelRun row = roundRectRow(r, form.twipsToPixels(kShapeCornerTwips), y);
    if (row.left == row.right) return std::nullopt;
    return Run{row.left, row.right};
}

std::vector<Run> rowRuns(const Form& form, int y) {
    std::vector<Run> runs;
    for (const Control& c : form.controls()) {
        if (const auto run = runOf(form, c, y)) runs.push_back(*run);
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.left < b.left; });
    std::vector<Run> merged;
    for (const Run& run : runs) {
        // Touching runs join as well: [10, 20) and [20, 30) become [10, 30). The larger right end
        // is kept because a run can lie wholly inside the one before, as a label does in its
        // panel.
        if (!merged.empty() && run.left <= merged.back().right) {
            merged.back().right = std::max(merged.back().right, run.right);
        } else {
            merged.push_back(run);
        }
    }
    return merged;
}

}  // namespace

std::vector<PixelRect> opaqueBands(const Form& form) {
    std::vector<PixelRect> bands;
    const PixelRect client = form.clientPixels();
    std::vector<Run> previous;
    std::size_t bandStart = 0;  // index in bands of the first rectangle of the current band
    for (int y = client.top; y < client.bottom; ++y) {
        std::vector<Run> runs = rowRuns(form, y);
        if (!runs.empty() && runs == previous) {
            // Only the newest band can still grow, and its rectangles are the last ones in the
            // list.
            for (std::size_t i = bandStart; i < bands.size(); ++i) bands[i].bottom = y + 1;
            continue;
        }
        bandStart = bands.size();
        for (const Run& run : runs) bands.push_back({run.left, y, run.right, y + 1});
        // An empty row is remembered too, so equal runs on both sides of a gap become two bands.
        previous = std::move(runs);
    }
    return bands;
}

}  // namespace tovik
