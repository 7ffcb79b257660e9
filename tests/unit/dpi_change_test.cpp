// The keypad laid out at the DPI of its monitor, and laid out again when it moves to a monitor
// of another scale: places, sizes, fonts and the routing of the mouse all follow the new DPI;
// what the handlers changed stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "keys/key_tables.hpp"
#include "support/keypad_harness.hpp"
#include "support/recording_painter.hpp"
#include "toolkit/painting.hpp"
#include "window/hover.hpp"
#include "window/load_step.hpp"

namespace tovik {
namespace {

using testing::RecordingPainter;

struct Place {
    const char* name = "";
    int index = -1;
    PixelRect pixels;
};

// Font sizes in pixels: 18 pt, 10.5 pt, 9 pt (the keys), 26.25 pt ("X"), 14.25 pt (the
// signature), 10 pt (the clock).
struct FontPixels {
    int key18 = 0, key10_5 = 0, key9 = 0, closeKey = 0, signature = 0, clock = 0;
};

struct Layout {
    int dpi = 0;
    int width = 0, height = 0;
    FontPixels fonts;
    std::array<Place, 15> places;
};

// Worked out by hand from the design's twips: each edge is round(twips * dpi / 1440), keys
// one pixel inside their panel's frame.
// clang-format off
const Layout kLayouts[] = {
    {96, 423, 225, {24, 14, 12, 35, 19, 13},
     {{{"Picture1", -1, {8, 8, 177, 177}},
       {"Picture3", -1, {184, 8, 273, 177}},
       {"Picture4", -1, {278, 56, 419, 223}},
       {"Picture2", -1, {8, 184, 273, 225}},
       {"Shape1", -1, {384, 8, 417, 49}},
       {"Label6", -1, {386, 12, 413, 45}},
       {"Shape2", -1, {280, 8, 377, 49}},
       {"Label5", -1, {282, 10, 375, 47}},
       {"Label2", 6, {17, 17, 50, 50}},
       {"Label2", 15, {137, 137, 170, 170}},
       {"Label1", 2, {193, 41, 226, 58}},
       {"Label1", 11, {233, 137, 266, 170}},
       {"Label3", 8, {331, 160, 366, 181}},
       {"Label3", 9, {355, 193, 412, 214}},
       {"Label4", 0, {97, 193, 266, 218}}}}},
    {120, 529, 281, {30, 18, 15, 44, 24, 17},
     {{{"Picture1", -1, {10, 10, 221, 221}},
       {"Picture3", -1, {230, 10, 341, 221}},
       {"Picture4", -1, {348, 70, 524, 279}},
       {"Picture2", -1, {10, 230, 341, 281}},
       {"Shape1", -1, {480, 10, 521, 61}},
       {"Label6", -1, {483, 15, 516, 56}},
       {"Shape2", -1, {350, 10, 471, 61}},
       {"Label5", -1, {353, 13, 469, 59}},
       {"Label2", 6, {21, 21, 62, 62}},
       {"Label2", 15, {171, 171, 212, 212}},
       {"Label1", 2, {241, 51, 282, 72}},
       {"Label1", 11, {291, 171, 332, 212}},
       {"Label3", 8, {414, 200, 458, 226}},
       {"Label3", 9, {444, 241, 515, 267}},
       {"Label4", 0, {121, 241, 332, 272}}}}},
    {144, 635, 338, {36, 21, 18, 53, 29, 20},
     {{{"Picture1", -1, {12, 12, 266, 266}},
       {"Picture3", -1, {276, 12, 410, 266}},
       {"Picture4", -1, {417, 84, 629, 335}},
       {"Picture2", -1, {12, 276, 410, 338}},
       {"Shape1", -1, {576, 12, 626, 74}},
       {"Label6", -1, {579, 18, 620, 68}},
       {"Shape2", -1, {420, 12, 566, 74}},
       {"Label5", -1, {423, 15, 563, 71}},
       {"Label2", 6, {25, 25, 75, 75}},
       {"Label2", 15, {205, 205, 255, 255}},
       {"Label1", 2, {289, 61, 339, 87}},
       {"Label1", 11, {349, 205, 399, 255}},
       {"Label3", 8, {496, 240, 549, 271}},
       {"Label3", 9, {532, 289, 618, 321}},
       {"Label4", 0, {145, 289, 399, 327}}}}},
    {192, 846, 450, {48, 28, 24, 70, 38, 27},
     {{{"Picture1", -1, {16, 16, 354, 354}},
       {"Picture3", -1, {368, 16, 546, 354}},
       {"Picture4", -1, {556, 112, 838, 446}},
       {"Picture2", -1, {16, 368, 546, 450}},
       {"Shape1", -1, {768, 16, 834, 98}},
       {"Label6", -1, {772, 24, 826, 90}},
       {"Shape2", -1, {560, 16, 754, 98}},
       {"Label5", -1, {564, 20, 750, 94}},
       {"Label2", 6, {33, 33, 99, 99}},
       {"Label2", 15, {273, 273, 339, 339}},
       {"Label1", 2, {385, 81, 451, 115}},
       {"Label1", 11, {465, 273, 531, 339}},
       {"Label3", 8, {661, 319, 731, 361}},
       {"Label3", 9, {709, 385, 823, 427}},
       {"Label4", 0, {193, 385, 531, 435}}}}},
};
// clang-format on

std::string label(const Layout& layout) { return std::to_string(layout.dpi) + " dpi"; }

Point centreOf(const PixelRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The size in pixels each caption was drawn at, in a whole-window paint.
std::vector<std::string> textLines(const Form& form) {
    RecordingPainter painter;
    paintForm(form, painter, SystemColours{}, form.clientPixels());
    std::vector<std::string> texts;
    std::copy_if(painter.log.begin(), painter.log.end(), std::back_inserter(texts),
                 [](const std::string& line) { return line.rfind("text ", 0) == 0; });
    return texts;
}

// Whether a caption was drawn at that size: "'CAPTION' SIZEpx" in one of the lines.
bool drawnAt(const std::vector<std::string>& texts, const std::string& caption, int pixels) {
    const std::string wanted = "'" + caption + "' " + std::to_string(pixels) + "px";
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& line) {
        return line.find(wanted) != std::string::npos;
    });
}

void expectLaidOutAs(const Form& form, const Layout& layout) {
    EXPECT_EQ(form.dpi(), layout.dpi);
    EXPECT_EQ(form.clientPixels(), (PixelRect{0, 0, layout.width, layout.height}));
    for (const Place& place : layout.places) {
        EXPECT_EQ(form.control(*form.find(place.name, place.index)).pixels, place.pixels)
            << place.name << " " << place.index;
    }
    // Every other control as a window opened at this DPI has it.
    const Form opened(keypadDesign(), layout.dpi);
    for (std::size_t i = 0; i < opened.controls().size(); ++i) {
        const Control& c = form.controls()[i];
        EXPECT_EQ(c.pixels, opened.controls()[i].pixels) << c.design.name << " " << c.design.index;
    }
}

TEST(DpiChange, EveryControlAtEachDpiWhetherOpenedThereOrMovedThere) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(label(layout));
        expectLaidOutAs(Form(keypadDesign(), layout.dpi), layout);
        for (const int from : {96, 192}) {
            SCOPED_TRACE("moved from " + std::to_string(from) + " dpi");
            Form form(keypadDesign(), from);
            form.setDpi(layout.dpi);
            expectLaidOutAs(form, layout);
        }
    }
}

TEST(DpiChange, FontsAreAskedForAtTheNewSize) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(label(layout));
        testing::KeypadHarness keypad;
        keypad.form.setDpi(layout.dpi);
        const FontPixels& px = layout.fonts;
        std::vector<std::string> texts = textLines(keypad.form);
        EXPECT_TRUE(drawnAt(texts, "7", px.key18));
        EXPECT_TRUE(drawnAt(texts, "Enter", px.key18));
        EXPECT_TRUE(drawnAt(texts, "Sum", px.key10_5));
        EXPECT_TRUE(drawnAt(texts, "Sin", px.key9));
        EXPECT_TRUE(drawnAt(texts, "X", px.closeKey));
        EXPECT_TRUE(drawnAt(texts, "Orsolin", px.signature));
        // The clock's own font size, set by its handler, at the new DPI too.
        for (int tick = 0; tick < 6; ++tick) keypad.window.tick();
        texts = textLines(keypad.form);
        EXPECT_TRUE(drawnAt(texts, "2026-12-18", px.clock));
        EXPECT_TRUE(drawnAt(texts, "14:30:05", px.clock));
    }
}

// A click at the centre of a key's new place types that key, for every key.
TEST(DpiChange, TheMouseIsRoutedAtTheNewPixels) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(label(layout));
        testing::KeypadHarness keypad;
        keypad.form.setDpi(layout.dpi);
        for (const testing::ExpectedKey& key : testing::expectedKeys()) {
            SCOPED_TRACE(key.group + " " + std::to_string(key.index));
            keypad.keyboard.clear();
            const Point at = centreOf(keypad.control(key.group, key.index).pixels);
            keypad.router.buttonPressed(at, MouseButton::Left);
            keypad.router.buttonReleased(at, MouseButton::Left);
            EXPECT_EQ(testing::describe(keypad.keyboard.keys), testing::describe(key.events));
        }
        // The keys' hand-worked places are where they take the mouse.
        for (const Place& place : layout.places) {
            if (place.index < 0) continue;  // panels and shapes: their centres are labels'
            const Hit hit = hitTest(keypad.form, centreOf(place.pixels));
            EXPECT_EQ(hit.kind, HitKind::Control) << place.name << " " << place.index;
            EXPECT_EQ(hit.control, keypad.id(place.name, place.index))
                << place.name << " " << place.index;
        }
    }
}

TEST(DpiChange, WhatTheHandlersSetIsKeptAndEverythingRepainted) {
    testing::KeypadHarness keypad;
    keypad.window.load();
    for (int tick = 0; tick < 6; ++tick) keypad.window.tick();
    keypad.router.pointerMoved(centreOf(keypad.control("Label1", 2).pixels));  // "Sum" lit
    keypad.router.buttonPressed(centreOf(keypad.control("Label6").pixels), MouseButton::Left);
    const std::vector<Control> before(keypad.form.controls().begin(), keypad.form.controls().end());
    keypad.formWindow.invalidated.clear();

    keypad.form.setDpi(144);
    EXPECT_EQ(keypad.formWindow.invalidated, (std::vector<PixelRect>{{0, 0, 635, 338}}));
    EXPECT_EQ(keypad.form.backColour(), kTransparentKey);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Control& now = keypad.form.controls()[i];
        SCOPED_TRACE(std::string(now.design.name) + " " + std::to_string(now.design.index));
        EXPECT_EQ(now.caption, before[i].caption);
        EXPECT_EQ(now.back, before[i].back);
        EXPECT_EQ(now.fore, before[i].fore);
        EXPECT_EQ(now.fontPoints, before[i].fontPoints);
    }
    EXPECT_EQ(keypad.control("Label1", 2).back, kHighlightBack);
    EXPECT_EQ(keypad.control("Label5").caption, "2026-12-18\r\n14:30:05");

    // The same DPI again lays nothing out and repaints nothing.
    keypad.formWindow.invalidated.clear();
    keypad.form.setDpi(144);
    EXPECT_TRUE(keypad.formWindow.invalidated.empty());
}

}  // namespace
}  // namespace tovik
