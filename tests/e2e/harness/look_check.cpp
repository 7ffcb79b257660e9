#include "look_check.hpp"

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>

#include "design_points.hpp"
#include "toolkit/events.hpp"

namespace tovik::testing {
namespace {

// Antialiased captions: a glyph's stems reach the full colour, its edges do not.
constexpr int kInkTolerance = 80;

// System colours in the design are resolved against this default scheme, so the screen must have
// been painted with the same one.
const SystemColours kScheme{};

// One line of the report; printf-like, since the compiler's overlap warning trips over chains
// of string concatenation.
template <typename... Args>
std::string line(const char* format, Args... args) {
    // snprintf cuts a longer text at 255 characters. The arguments pass through C varargs, so
    // strings have to come in as c_str().
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

std::string name(const Control& c) { return controlName(c); }

Rgb expectedOr(const std::map<ControlId, Rgb>& overrides, ControlId id, Colour design) {
    // An entry in the map wins over the design's colour, which may be a system colour and is
    // resolved first.
    const auto found = overrides.find(id);
    return found != overrides.end() ? found->second : fromPacked(resolveColour(design, kScheme));
}

// Whether a pixel shows the control itself rather than something lying on it.
bool showsControl(const Form& form, ControlId id, Point p) {
    const Hit hit = hitTest(form, p);
    if (form.control(id).design.kind == ControlKind::Shape) return hit.kind == HitKind::OwnSurface;
    return hit.kind == HitKind::Control && hit.control == id;
}

// Keeps references to the form, the image and the expectations, so all three must outlive it.
// failures_ starts empty and run only adds to it, so an instance serves for one run.
class Checker {
public:
    Checker(const Form& form, const ScreenImage& screen, const LookExpectations& expected)
        : form_(form), screen_(screen), expected_(expected) {}

    std::vector<std::string> run() {
        checkSeeThrough();
        // A control's id is its index in controls().
        for (std::size_t i = 0; i < form_.controls().size(); ++i) {
            checkControl(static_cast<ControlId>(i));
        }
        return failures_;
    }

private:
    void fail(std::string text) { failures_.push_back(std::move(text)); }

    // Adds at most one failure for the whole area, with the number of wrong pixels and the first
    // of them in row order, so a window that is absent does not flood the report.
    void checkSeeThrough() {
        int wrong = 0;
        std::string first;
        const PixelRect client = form_.clientPixels();
        for (int y = client.top; y < client.bottom; ++y) {
            for (int x = client.left; x < client.right; ++x) {
                const Point p{x, y};
                const bool background = hitTest(form_, p).kind == HitKind::Background;
                const Rgb shown = screen_.at(p);
                // A background pixel must match the see-through colour exactly. A painted pixel
                // must differ from it, but only while that colour is unique; otherwise a painted
                // pixel passes whatever it shows.
                const bool right =
                    background ? shown == expected_.seeThrough
                               : !expected_.seeThroughUnique || shown != expected_.seeThrough;
                if (right) continue;
                if (wrong++ == 0) {
                    first = line("(%d,%d) shows %s: should %s", p.x, p.y, toHex(shown).c_str(),
                                 background ? "show what lies below" : "be painted");
                }
            }
        }
        if (wrong > 0) fail(line("%d pixels wrong, first %s", wrong, first.c_str()));
    }

    // The one-pixel frame or outline, at the middle of each edge.
    void checkEdges(ControlId id, const PixelRect& r, const Rgb& colour) {
        const int midX = (r.left + r.right) / 2;
        const int midY = (r.top + r.bottom) / 2;
        // Right and bottom are exclusive: a control from 10 to 20 has its edges at 10 and 19, and
        // its middle at 15.
        const std::array<Point, 4> edges{
            {{midX, r.top}, {midX, r.bottom - 1}, {r.left, midY}, {r.right - 1, midY}}};
        for (const Point p : edges) {
            // An edge whose middle lies under something else is skipped, not reported.
            if (!showsControl(form_, id, p)) continue;
            if (screen_.at(p) != colour) {
                fail(line("%s: edge at (%d,%d) is %s, not %s", name(form_.control(id)).c_str(), p.x,
                          p.y, toHex(screen_.at(p)).c_str(), toHex(colour).c_str()));
            }
        }
    }

    // The control's own colour is the one most of its pixels show; its caption, where it has
    // one, leaves pixels of the caption's colour.
    void checkFill(ControlId id, const PixelRect& inner, const Rgb& back,
                   const std::optional<Rgb>& ink) {
        // Counting finds the background without knowing where the caption's glyphs lie, as long as
        // they cover less than the background does.
        std::map<std::tuple<int, int, int>, int> counts;
        bool inked = false;
        for (int y = inner.top; y < inner.bottom; ++y) {
            for (int x = inner.left; x < inner.right; ++x) {
                if (!showsControl(form_, id, {x, y})) continue;
                const Rgb c = screen_.at({x, y});
                ++counts[{c.r, c.g, c.b}];
                // One pixel near the caption's colour is enough. The background below is compared
                // exactly, without this tolerance.
                inked = inked || (ink && near(c, *ink, kInkTolerance));
            }
        }
        // Nothing of the control is in view, so there is no colour to judge, and begin() could not
        // be dereferenced.
        if (counts.empty()) return;
        auto most = counts.begin();
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            // On a tie the first colour in the map's order stays, the one with the lowest red,
            // then green, then blue.
            if (it->second > most->second) most = it;
        }
        const auto [r, g, b] = most->first;
        const Rgb shown{r, g, b};
        if (shown != back) {
            fail(line("%s: shows %s, not %s", name(form_.control(id)).c_str(), toHex(shown).c_str(),
                      toHex(back).c_str()));
        }
        if (ink && !inked) {
            fail(line("%s: no caption drawn in %s", name(form_.control(id)).c_str(),
                      toHex(*ink).c_str()));
        }
    }

    void checkControl(ControlId id) {
        const Control& c = form_.control(id);
        const Rgb back = expectedOr(expected_.back, id, c.back);
        const Rgb fore = fromPacked(resolveColour(c.fore, kScheme));
        const PixelRect& r = c.pixels;
        switch (c.design.kind) {
            case ControlKind::Panel:
                checkEdges(id, r, fore);
                // The frame's pixel is taken off each side, so that the frame's colour is not
                // counted as fill. A panel is checked without a caption.
                checkFill(id, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, back,
                          std::nullopt);
                break;
            case ControlKind::Shape: {
                checkEdges(id, r, fore);
                // The rim shows the fill just inside the outline.
                const Point rim{r.left + 1, (r.top + r.bottom) / 2};
                // A shape's fill is judged by this one pixel rather than by counting: with left at
                // 10, it is the one at 11, halfway down.
                if (showsControl(form_, id, rim) && screen_.at(rim) != back) {
                    fail(line("%s: rim at (%d,%d) is %s, not %s", name(c).c_str(), rim.x, rim.y,
                              toHex(screen_.at(rim)).c_str(), toHex(back).c_str()));
                }
                break;
            }
            case ControlKind::Label: {
                PixelRect inner = r;
                if (c.design.border) {
                    // A label's border is expected in the window text colour, whatever the label's
                    // own text colour or an --ink option says.
                    checkEdges(id, r, fromPacked(resolveColour(syscolour::WindowText, kScheme)));
                    inner = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
                }
                // Without a border the whole rectangle counts as fill.
                checkFill(id, inner, back, expectedOr(expected_.ink, id, c.fore));
                break;
            }
        }
    }

    const Form& form_;
    const ScreenImage& screen_;
    const LookExpectations& expected_;
    std::vector<std::string> failures_;
};

}  // namespace

std::string controlName(const Control& c) {
    std::string text(c.design.name);
    if (c.design.index >= 0) {
        text += ':';
        text += std::to_string(c.design.index);
    }
    return text;
}

// Later options overwrite earlier ones for the same control. On failure why is set and the
// expectations gathered so far are dropped.
std::optional<LookExpectations> parseLookOptions(const Form& form,
                                                 std::span<const std::string> options,
                                                 Rgb seeThrough, std::string& why) {
    LookExpectations expected;
    expected.seeThrough = seeThrough;
    if (options.size() % 2 != 0) {
        why = "every look option takes a value";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < options.size(); i += 2) {
        const std::string& option = options[i];
        const std::string& value = options[i + 1];
        if (option == "--see-through") {
            const auto colour = parseRgb(value);
            if (!colour) {
                why = "--see-through #rrggbb";
                return std::nullopt;
            }
            expected.seeThrough = *colour;
            expected.seeThroughUnique = false;
            continue;
        }
        const std::size_t equals = value.find('=');
        // "Label2:4=#ff0000" splits into Label2:4 and #ff0000. Without an equals sign the whole
        // value is looked up as a name, and the colour stays empty, which rejects the option
        // below.
        const auto id = controlNamed(form, value.substr(0, equals));
        const auto colour =
            equals == std::string::npos ? std::nullopt : parseRgb(value.substr(equals + 1));
        if (!id || !colour) {
            why = "expected NAME[:INDEX]=#rrggbb";
            return std::nullopt;
        }
        // Reached only with a well-formed value, so an unknown option with a malformed one is
        // answered with the expected format instead.
        if (option == "--back") {
            expected.back[*id] = *colour;
        } else if (option == "--ink") {
            expected.ink[*id] = *colour;
        } else {
            why = "unknown look option " + option;
            return std::nullopt;
        }
    }
    return expected;
}

std::vector<std::string> checkLook(const Form& form, const ScreenImage& screen,
                                   const LookExpectations& expected) {
    return Checker(form, screen, expected).run();
}

}  // namespace tovik::testing
