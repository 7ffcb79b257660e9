// Which control a pixel belongs to, and how pointer input becomes control events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/events.hpp"
#include "toolkit/round_rect.hpp"
#include "window/design.hpp"

namespace tovik {
namespace {

std::string nameOf(const Form& form, const Hit& hit) {
    switch (hit.kind) {
        case HitKind::Background: return "background";
        case HitKind::OwnSurface: return "surface";
        case HitKind::Control: break;
    }
    const ControlDesign& d = form.control(hit.control).design;
    std::string name(d.name);
    if (d.index >= 0) name.append("(").append(std::to_string(d.index)).append(")");
    return name;
}

TEST(Routing, PixelsAt96Dpi) {
    const Form form(keypadDesign(), 96);
    struct Case {
        Point p;
        const char* expected;
    };
    const Case cases[] = {
        {{17, 17}, "Label2(6)"},  // "7": its top-left pixel
        {{49, 49}, "Label2(6)"},  // and its bottom-right one
        {{50, 49}, "Picture1"},   // just right of it: the panel's bare background
        {{16, 17}, "Picture1"},     {{55, 30}, "Picture1"},    // the gap between "7" and "8"
        {{57, 17}, "Label2(7)"},                               // "8"
        {{8, 8}, "Picture1"},                                  // the panel's frame is the panel's
        {{7, 7}, "background"},                                // outside every control
        {{180, 50}, "background"},                             // between Picture1 and Picture3
        {{300, 52}, "background"},                             // between Shape2 and Picture4
        {{281, 30}, "surface"},                                // Shape2's rim, left of Label5
        {{300, 9}, "surface"},                                 // Shape2's rim, above Label5
        {{280, 8}, "background"},                              // outside Shape2's rounded corner
        {{300, 20}, "Label5"},      {{400, 9}, "surface"},     // Shape1's rim, above the close key
        {{400, 30}, "Label6"},      {{285, 63}, "Label3(0)"},  // "Sin"
        {{284, 63}, "Picture4"},    {{17, 193}, "Label4(1)"},  // "←"
        {{97, 193}, "Label4(0)"},                              // "Enter"
        {{90, 200}, "Picture2"},    {{8, 224}, "Picture2"},    // the last row of the client area
        {{422, 224}, "background"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameOf(form, hitTest(form, c.p)), c.expected) << c.p.x << "," << c.p.y;
    }
}

TEST(Routing, RoundedRowsFollowTheCorners) {
    const PixelRect area{10, 20, 40, 60};                      // 30 x 40, radius 5
    EXPECT_EQ(roundRectRow(area, 5, 19), PixelRun{});          // above it
    EXPECT_EQ(roundRectRow(area, 5, 60), PixelRun{});          // below it
    EXPECT_EQ(roundRectRow(area, 5, 40), (PixelRun{10, 40}));  // the straight sides
    const PixelRun top = roundRectRow(area, 5, 20);
    EXPECT_GT(top.left, 10);                   // the corners cut in
    EXPECT_EQ(top.left - 10, 40 - top.right);  // symmetrically
    for (int x = top.left; x < top.right; ++x) EXPECT_TRUE(insideRoundRect(area, 5, {x, 20}));
    EXPECT_FALSE(insideRoundRect(area, 5, {top.left - 1, 20}));
}

// What a painter draws of a rounded shape is what takes the mouse: fill and outline rows cover
// exactly the inside pixels, each once; the outline is exactly the inside pixels with a side
// neighbour outside; nothing outside the area asked for is handed out.
TEST(Routing, RoundedShapeRowsAreItsInsideSplitAtTheOutline) {
    struct Case {
        PixelRect shape;
        int radius = 0;
        PixelRect within;
    };
    const Case cases[] = {
        {{10, 20, 40, 60}, 5, {0, 0, 100, 100}},    // whole
        {{384, 8, 417, 49}, 5, {384, 8, 417, 49}},  // the close key's backdrop at 96 dpi
        {{0, 0, 12, 9}, 10, {0, 0, 12, 9}},         // a radius larger than the shape
        {{10, 20, 40, 60}, 5, {15, 18, 33, 27}},    // a paint area across a corner
        {{10, 20, 40, 60}, 0, {0, 0, 100, 100}},    // square corners
    };
    for (const Case& c : cases) {
        const RoundRectRows rows = roundRectRows(c.shape, c.radius, c.within);
        const auto count = [](const std::vector<PixelRect>& rects, Point p) {
            int n = 0;
            for (const PixelRect& r : rects) {
                EXPECT_EQ(r.height(), 1);
                n += r.contains(p) ? 1 : 0;
            }
            return n;
        };
        for (int y = c.shape.top - 1; y <= c.shape.bottom; ++y) {
            for (int x = c.shape.left - 1; x <= c.shape.right; ++x) {
                const Point p{x, y};
                const bool inside = insideRoundRect(c.shape, c.radius, p) && c.within.contains(p);
                const bool edge = !insideRoundRect(c.shape, c.radius, {x - 1, y}) ||
                                  !insideRoundRect(c.shape, c.radius, {x + 1, y}) ||
                                  !insideRoundRect(c.shape, c.radius, {x, y - 1}) ||
                                  !insideRoundRect(c.shape, c.radius, {x, y + 1});
                EXPECT_EQ(count(rows.outline, p), inside && edge ? 1 : 0) << x << "," << y;
                EXPECT_EQ(count(rows.fill, p), inside && !edge ? 1 : 0) << x << "," << y;
            }
        }
    }
}

class RecordingEvents final : public FormEvents {
public:
    explicit RecordingEvents(const Form& form) : form_(form) {}
    std::vector<std::string> log;

    void load() override { log.emplace_back("load"); }
    void windowMouseMove() override { log.emplace_back("window move"); }
    void mouseMove(ControlId c) override { log.push_back("move " + name(c)); }
    void mouseDown(ControlId c, MouseButton b) override {
        log.push_back("down " + name(c) + " " + std::to_string(static_cast<int>(b)));
    }
    void click(ControlId c) override { log.push_back("click " + name(c)); }
    void tick() override { log.emplace_back("tick"); }

private:
    std::string name(ControlId c) const { return nameOf(form_, {HitKind::Control, c}); }
    const Form& form_;
};

struct RouterFixture : ::testing::Test {
    Form form{keypadDesign(), 96};
    RecordingEvents events{form};
    EventRouter router{form, events};
};

constexpr Point kSeven{30, 30}, kEight{70, 30}, kPanel1Gap{53, 30}, kShape2Rim{281, 30},
    kBackground{180, 50}, kClose{400, 30};

TEST_F(RouterFixture, MovesGoToWhatLiesUnderThePointer) {
    router.pointerMoved(kSeven);
    router.pointerMoved(kPanel1Gap);
    router.pointerMoved(kShape2Rim);
    router.pointerMoved(kBackground);
    EXPECT_EQ(events.log,
              (std::vector<std::string>{"move Label2(6)", "move Picture1", "window move"}));
}

TEST_F(RouterFixture, ClickIsALeftPressAndReleaseOverTheSameLabel) {
    router.buttonPressed(kSeven, MouseButton::Left);
    router.buttonReleased(kSeven, MouseButton::Left);
    EXPECT_EQ(events.log, (std::vector<std::string>{"down Label2(6) 1", "click Label2(6)"}));
}

TEST_F(RouterFixture, NoClickWithoutAWholeLeftClickOnTheLabel) {
    router.buttonPressed(kSeven, MouseButton::Left);
    router.buttonReleased(kEight, MouseButton::Left);  // released over another key
    router.buttonPressed(kClose, MouseButton::Left);
    router.buttonReleased(kBackground, MouseButton::Left);  // released outside the close key
    router.buttonPressed(kSeven, MouseButton::Right);
    router.buttonReleased(kSeven, MouseButton::Right);
    router.buttonPressed(kPanel1Gap, MouseButton::Left);  // panels have no click
    router.buttonReleased(kPanel1Gap, MouseButton::Left);
    router.buttonPressed(kShape2Rim, MouseButton::Left);  // shapes take no events
    router.buttonReleased(kShape2Rim, MouseButton::Left);
    EXPECT_EQ(events.log, (std::vector<std::string>{"down Label2(6) 1", "down Label6 1",
                                                    "down Label2(6) 2", "down Picture1 1"}));
}

TEST_F(RouterFixture, ThePressedControlKeepsTheMouseUntilRelease) {
    router.buttonPressed(kSeven, MouseButton::Left);
    router.pointerMoved(kEight);
    router.pointerMoved(kBackground);
    router.buttonReleased(kBackground, MouseButton::Left);
    router.pointerMoved(kEight);
    EXPECT_EQ(events.log, (std::vector<std::string>{"down Label2(6) 1", "move Label2(6)",
                                                    "move Label2(6)", "move Label2(7)"}));
}

TEST_F(RouterFixture, LostCaptureEndsThePress) {
    router.buttonPressed(kPanel1Gap, MouseButton::Left);
    router.captureLost();  // the system's move loop took the mouse
    router.pointerMoved(kSeven);
    router.buttonReleased(kSeven, MouseButton::Left);
    EXPECT_EQ(events.log, (std::vector<std::string>{"down Picture1 1", "move Label2(6)"}));
}

}  // namespace
}  // namespace tovik
