// Painting order, caption layout, and repainting only what changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_host.hpp"
#include "support/recording_painter.hpp"
#include "window/design.hpp"

namespace tovik {
namespace {

using testing::RecordingPainter;

TEST(Painting, WholeWindowInDesignOrder) {
    const Form form(keypadDesign(), 96);
    RecordingPainter painter;
    paintForm(form, painter, SystemColours{}, form.clientPixels());
    const auto& log = painter.log;
    ASSERT_GE(log.size(), 10U);
    EXPECT_EQ(log[0], "clip 0,0-423,225");
    EXPECT_EQ(log[1], "fill 0,0-423,225 FFFFFF");  // window colour until the load step
    EXPECT_EQ(log[2], "fill 8,8-177,177 FFFFFF");  // Picture1 first
    EXPECT_EQ(log[3], "frame 8,8-177,177 000000");
    auto at = [&](const std::string& prefix) {
        for (std::size_t i = 0; i < log.size(); ++i) if (log[i].rfind(prefix, 0) == 0) return i;
        return log.size();
    };
    // Each shape lies under its label; every key is painted after every top-level control.
    EXPECT_LT(at("round 384,8-417,49"), at("text 394,12 'X' 35px 0000FF"));
    EXPECT_LT(at("round 280,8-377,49"), at("fill 282,10-375,47 FFFFFF"));
    EXPECT_LT(at("text 394,12 'X'"), at("fill 17,17-50,50"));
    EXPECT_LT(at("text 293,10 'Orsolin' 19px 0000FF"), log.size());
}

// A key's own area: the key covers it, so nothing under it is painted.
TEST(Painting, KeyCaptionsCentredFromTheTopInsideTheBorder) {
    const Form form(keypadDesign(), 96);
    const PixelRect sum = form.control(*form.find("Label1", 2)).pixels;
    RecordingPainter painter;
    paintForm(form, painter, SystemColours{}, sum);
    const std::vector<std::string> expected{
        "clip " + std::to_string(sum.left) + "," + std::to_string(sum.top) + "-" +
            std::to_string(sum.right) + "," + std::to_string(sum.bottom),
        "fill 193,41-226,58 FFFFFF",
        "frame 193,41-226,58 000000",
        "text 194,42 'Sum' 14px 000000",  // (31 - 30) / 2 = 0 px in from the border
    };
    EXPECT_EQ(painter.log, expected);
}

// Painting starts with the topmost opaque control that covers the whole area; with none, with
// the window's background. A shape covers nothing (its corners show what lies below).
TEST(Painting, PaintingStartsWithTheControlThatCoversTheArea) {
    const Form form(keypadDesign(), 96);
    const PixelRect sum = form.control(*form.find("Label1", 2)).pixels;
    const PixelRect panel = form.control(*form.find("Picture3")).pixels;
    const PixelRect shape = form.control(*form.find("Shape2")).pixels;
    struct Case {
        PixelRect area;
        std::vector<std::string> firstPainted;
    };
    const Case cases[] = {
        {{sum.left - 1, sum.top, sum.right, sum.bottom},  // the key and its panel's background
         {"fill 184,8-273,177 FFFFFF", "frame 184,8-273,177 000000", "fill 193,41-226,58 FFFFFF"}},
        {{panel.left - 1, sum.top, panel.left + 1, sum.bottom},  // across the panel's edge
         {"fill 0,0-423,225 FFFFFF", "fill 184,8-273,177 FFFFFF"}},
        {{shape.left, shape.top, shape.left + 2, shape.top + 2},  // a shape's corner
         {"fill 0,0-423,225 FFFFFF"}},
    };
    for (const Case& c : cases) {
        RecordingPainter painter;
        paintForm(form, painter, SystemColours{}, c.area);
        ASSERT_GT(painter.log.size(), c.firstPainted.size());
        const std::vector<std::string> first(
            painter.log.begin() + 1, painter.log.begin() + 1 + static_cast<long>(c.firstPainted.size()));
        EXPECT_EQ(first, c.firstPainted) << painter.log.front();
    }
}

TEST(Painting, CaptionLayout) {
    RecordingPainter painter;
    const FontSpec font{"", 12, false, 0};
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(layoutCaption("2026-12-18\r\n14:30:05", 200, painter, font), (Lines{"2026-12-18", "14:30:05"}));
    EXPECT_EQ(layoutCaption("one two three", 80, painter, font), (Lines{"one two", "three"}));
    EXPECT_EQ(layoutCaption("one two three", 30, painter, font), (Lines{"one", "two", "three"}));
    EXPECT_EQ(layoutCaption("Degrees", 30, painter, font), (Lines{"Degrees"}));  // one word stays whole
    EXPECT_EQ(layoutCaption("", 30, painter, font), (Lines{""}));
}

TEST(Painting, OnlyChangedPropertiesInvalidate) {
    Form form(keypadDesign(), 96);
    testing::RecordingSurface surface;
    form.attach(surface);
    const ControlId seven = *form.find("Label2", 6);
    form.setBackColour(seven, syscolour::Window);       // unchanged
    form.setForeColour(seven, syscolour::WindowText);   // unchanged
    form.setCaption(seven, "7");                        // unchanged
    form.setFontSize(seven, 18);                        // unchanged
    EXPECT_TRUE(surface.invalidated.empty());
    form.setBackColour(seven, 0xFFFF00);
    form.setBackColour(seven, 0xFFFF00);
    EXPECT_EQ(surface.invalidated, (std::vector<PixelRect>{form.control(seven).pixels}));
    form.setBackColour(0xFF0000);
    EXPECT_EQ(surface.invalidated.back(), form.clientPixels());
}

TEST(Painting, SystemColoursFollowTheScheme) {
    const SystemColours dark{0x202020, 0xEEEEEE};
    EXPECT_EQ(resolveColour(syscolour::Window, dark), 0x202020U);
    EXPECT_EQ(resolveColour(syscolour::WindowText, dark), 0xEEEEEEU);
    EXPECT_EQ(resolveColour(0xFF0000, dark), 0xFF0000U);
}

}  // namespace
}  // namespace tovik
