// Painting order, caption layout, and repainting only what changed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/fake_host.hpp"
#include "support/recording_painter.hpp"
#include "toolkit/painting.hpp"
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
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].rfind(prefix, 0) == 0) return i;
        return log.size();
    };
    // Each shape lies under its label; every key is painted after every top-level control.
    EXPECT_LT(at("rects 384,8-417,49 000000"), at("text 389,38 'X' 35px 0000FF"));
    EXPECT_LT(at("rects 280,8-377,49 000000"), at("fill 282,10-375,47 FFFFFF"));
    EXPECT_LT(at("text 389,38 'X'"), at("fill 17,17-50,50"));
    EXPECT_LT(at("text 287,24 'Orsolin' 19px 0000FF"), log.size());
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
        // (31 - 26) / 2 = 2 px in from the border; the baseline 3/4 of 14 px below the top.
        "text 196,52 'Sum' 14px 000000",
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
            painter.log.begin() + 1,
            painter.log.begin() + 1 + static_cast<long>(c.firstPainted.size()));
        EXPECT_EQ(first, c.firstPainted) << painter.log.front();
    }
}

TEST(Painting, CaptionLayout) {
    RecordingPainter painter;
    const FontSpec font{"", 12, false, 0};
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(layoutCaption("2026-12-18\r\n14:30:05", 200, painter, font),
              (Lines{"2026-12-18", "14:30:05"}));
    EXPECT_EQ(layoutCaption("one two three", 80, painter, font), (Lines{"one two", "three"}));
    EXPECT_EQ(layoutCaption("one two three", 30, painter, font), (Lines{"one", "two", "three"}));
    EXPECT_EQ(layoutCaption("Degrees", 30, painter, font),
              (Lines{"Degrees"}));  // one word stays whole
    EXPECT_EQ(layoutCaption("", 30, painter, font), (Lines{""}));
}

// Lines one em apart whatever the face's own line height, each baseline an em ascent below
// its line's top: the clock's two lines at 10 pt (13 px) in Label5 (93 x 37 px from 282,10).
TEST(Painting, CaptionLinesOneEmApartFromTheTop) {
    Form form(keypadDesign(), 96);
    const ControlId clock = *form.find("Label5");
    form.setCaption(clock, "18/12/26\r\n21:30:05");
    form.setFontSize(clock, 10);
    RecordingPainter painter;
    const std::vector<CaptionLine> lines = captionLines(form, form.control(clock), painter);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].text, "18/12/26");
    EXPECT_EQ(lines[0].baseline, (Point{282 + (93 - 65) / 2, 10 + 9}));
    EXPECT_EQ(lines[1].text, "21:30:05");
    EXPECT_EQ(lines[1].baseline, (Point{282 + (93 - 65) / 2, 10 + 13 + 9}));
    EXPECT_EQ(lines[1].font.pixelSize, 13);
}

// Ink taller than the em box moves the line down to start at the top; ink deeper than the room
// below moves it up to end at the bottom; ink taller than the whole key keeps its top. Across,
// ink that fits at no size starts at the left side. "Sum" (26 px of advance) is in a key
// whose caption area is 194..225 x 42..57 at 96 dpi, its font 14 px (em ascent 10).
TEST(Painting, LinesMoveToKeepTheirInkInsideTheKey) {
    const Form form(keypadDesign(), 96);
    const Control& sum = form.control(*form.find("Label1", 2));
    ASSERT_EQ(captionArea(sum), (PixelRect{194, 42, 225, 57}));
    RecordingPainter painter;
    const struct {
        TextInk ink;
        Point baseline{};
    } cases[] = {
        {{0, 26, 10, 5}, {196, 52}},  // fits as laid out
        {{0, 26, 13, 2}, {196, 55}},  // taller than the em box: down to the top
        {{0, 26, 6, 7}, {196, 50}},   // deeper than the room below: up to the bottom
        {{0, 26, 12, 8}, {196, 54}},  // both: the top wins
        {{0, 26, 20, 6}, {196, 62}},  // taller than the key: its top at the area's top
        {{0, 40, 10, 5}, {194, 52}},  // wider than the key at any size: from its left side
    };
    for (const auto& c : cases) {
        painter.givenInk = c.ink;
        const std::vector<CaptionLine> lines = captionLines(form, sum, painter);
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0].baseline, c.baseline)
            << "ink " << c.ink.left << ".." << c.ink.right << ", " << c.ink.above << " above, "
            << c.ink.below << " below";
    }
}

// A word wider than its key is drawn at the largest size that fits, still centred; the other
// keys keep the design's size. Label3's keys are 33 px wide inside their border at 96 dpi and
// their font 12 px, so "ATanH" (37 px) fits, with a pixel to spare on either side, at 10 px
// (31 px) and not at 11 (34 px).
TEST(Painting, WordTooWideForItsKeyShrinksToFit) {
    Form form(keypadDesign(), 96);
    RecordingPainter painter;
    const Control& atanh = form.control(*form.find("Label3", 12));
    const PixelRect area = captionArea(atanh);
    ASSERT_EQ(area.width(), 33);
    const std::vector<CaptionLine> shrunk = captionLines(form, atanh, painter);
    ASSERT_EQ(shrunk.size(), 1U);
    EXPECT_EQ(shrunk[0].font.pixelSize, 10);
    EXPECT_EQ(shrunk[0].baseline, (Point{area.left + 1, area.top + 7}));

    const Control& sin = form.control(*form.find("Label3", 0));
    const std::vector<CaptionLine> kept = captionLines(form, sin, painter);
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(kept[0].font.pixelSize, 12);
    EXPECT_EQ(kept[0].baseline,
              (Point{captionArea(sin).left + (33 - 22) / 2, captionArea(sin).top + 9}));

    // Six characters are 33 px at 9 px, the whole width: a shrunk word keeps a pixel off each
    // side, so 8 px (30 px) it is.
    const ControlId log = *form.find("Label3", 13);
    form.setCaption(log, "Log10x");
    const std::vector<CaptionLine> spared = captionLines(form, form.control(log), painter);
    ASSERT_EQ(spared.size(), 1U);
    EXPECT_EQ(spared[0].font.pixelSize, 8);
}

TEST(Painting, OnlyChangedPropertiesInvalidate) {
    Form form(keypadDesign(), 96);
    testing::RecordingFormWindow formWindow;
    form.attach(formWindow);
    const ControlId seven = *form.find("Label2", 6);
    form.setBackColour(seven, syscolour::Window);      // unchanged
    form.setForeColour(seven, syscolour::WindowText);  // unchanged
    form.setCaption(seven, "7");                       // unchanged
    form.setFontSize(seven, 18);                       // unchanged
    EXPECT_TRUE(formWindow.invalidated.empty());
    form.setBackColour(seven, 0xFFFF00);
    form.setBackColour(seven, 0xFFFF00);
    EXPECT_EQ(formWindow.invalidated, (std::vector<PixelRect>{form.control(seven).pixels}));
    form.setBackColour(0xFF0000);
    EXPECT_EQ(formWindow.invalidated.back(), form.clientPixels());
}

TEST(Painting, SystemColoursFollowTheScheme) {
    const SystemColours dark{0x202020, 0xEEEEEE};
    EXPECT_EQ(resolveColour(syscolour::Window, dark), 0x202020U);
    EXPECT_EQ(resolveColour(syscolour::WindowText, dark), 0xEEEEEEU);
    EXPECT_EQ(resolveColour(0xFF0000, dark), 0xFF0000U);
}

}  // namespace
}  // namespace tovik
