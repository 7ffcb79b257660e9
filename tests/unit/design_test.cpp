// The keypad's fixed design as it comes out in pixels.
#include <gtest/gtest.h>

#include "keys/key_tables.hpp"
#include "window/design.hpp"

namespace tovik {
namespace {

// The result of find is dereferenced unchecked, so the name and index must exist in the design; -1
// stands for a control without an index.
PixelRect pixelsOf(const Form& form, std::string_view name, int index = -1) {
    return form.control(*form.find(name, index)).pixels;
}

TEST(Design, SizesAt96Dpi) {
    const Form form(keypadDesign(), 96);
    EXPECT_EQ(form.caption(), "Tovik");
    EXPECT_EQ(form.clientPixels(), (PixelRect{0, 0, 423, 225}));
    // Picture2 ends exactly at the client area's bottom edge.
    EXPECT_EQ(pixelsOf(form, "Picture2").bottom, 225);
    EXPECT_EQ(pixelsOf(form, "Picture1"), (PixelRect{8, 8, 177, 177}));
    // Digit keys: 33 x 33 on a 40-pixel pitch, inside the panel's 1-pixel frame.
    const PixelRect seven = pixelsOf(form, "Label2", 6);
    // Index 7 is the right-hand neighbour of index 6, and index 3 lies one row below it.
    const PixelRect eight = pixelsOf(form, "Label2", 7);
    const PixelRect four = pixelsOf(form, "Label2", 3);
    // The panel starts at 8, its frame takes 1 pixel and the key's own offset adds 8, which makes
    // 17. A 33-pixel key on a 40-pixel pitch leaves a gap of 7.
    EXPECT_EQ(seven, (PixelRect{17, 17, 50, 50}));
    EXPECT_EQ(eight.left - seven.left, 40);
    EXPECT_EQ(four.top - seven.top, 40);
}

TEST(Design, ShapeRimsAroundTheirLabels) {
    const Form form(keypadDesign(), 96);
    const PixelRect shape2 = pixelsOf(form, "Shape2"), label5 = pixelsOf(form, "Label5");
    EXPECT_EQ(label5.left - shape2.left, 2);
    EXPECT_EQ(label5.top - shape2.top, 2);
    EXPECT_EQ(shape2.right - label5.right, 2);
    EXPECT_EQ(shape2.bottom - label5.bottom, 2);
    const PixelRect shape1 = pixelsOf(form, "Shape1"), label6 = pixelsOf(form, "Label6");
    // This rim is uneven, 2 pixels on the left and 4 on the other sides, unlike the even rim of
    // Shape2 above.
    EXPECT_EQ(label6.left - shape1.left, 2);
    EXPECT_EQ(label6.top - shape1.top, 4);
    EXPECT_EQ(shape1.right - label6.right, 4);
    EXPECT_EQ(shape1.bottom - label6.bottom, 4);
}

TEST(Design, UnevenRowsOfTheTrigonometricKeys) {
    const Form form(keypadDesign(), 96);
    const PixelRect panel = pixelsOf(form, "Picture4");
    struct Row {
        int index;
        int topTwips;
        int leftTwips;
    };
    // Rows of different columns do not quite line up: at 96 dpi, 15 twips to the pixel, 1064 twips
    // round to 71 pixels but 1080 give 72.
    for (const Row row :
         {Row{0, 90, 90}, Row{1, 577, 90}, Row{2, 1064, 90}, Row{3, 1551, 90}, Row{8, 1545, 780},
          Row{10, 90, 1470}, Row{11, 570, 1470}, Row{12, 1080, 1470}, Row{13, 1560, 1470}}) {
        const PixelRect key = pixelsOf(form, "Label3", row.index);
        // Places in the design count from inside the panel's frame, hence the 1. For index 8 the
        // panel's top of 56, plus 1, plus 103 for 1545 twips gives 160.
        EXPECT_EQ(key.top, panel.top + 1 + form.twipsToPixels(row.topTwips)) << row.index;
        EXPECT_EQ(key.left, panel.left + 1 + form.twipsToPixels(row.leftTwips)) << row.index;
    }
}

TEST(Design, EveryKeyIsALabelInItsGroupsPanelWithItsCaption) {
    const Form form(keypadDesign(), 96);
    for (const KeyGroup group : kKeyGroups) {
        const ControlId panel = *form.find(panelOf(group));
        for (std::size_t i = 0; i < keyTable(group).size(); ++i) {
            // A key's control index is its position in the key table, so reordering a table
            // without the design breaks the caption check below.
            const Control& key = form.control(*form.find(groupName(group), static_cast<int>(i)));
            EXPECT_EQ(key.container, panel);
            EXPECT_EQ(key.caption, keyTable(group)[i].caption);
            EXPECT_TRUE(key.design.border);
            EXPECT_EQ(key.design.font.charset, kGb2312Charset);
            // The control keeps the system colour's constant; it becomes a real colour only when
            // resolveColour is given a scheme.
            EXPECT_EQ(key.back, syscolour::Window);
            EXPECT_EQ(key.fore, syscolour::WindowText);
            // Keys lie wholly inside their panel's frame.
            const PixelRect p = form.control(panel).pixels;
            // Strict comparisons: an edge equal to the panel's would cover its frame, so at least
            // one pixel must remain on each side.
            EXPECT_GT(key.pixels.left, p.left);
            EXPECT_LT(key.pixels.right, p.right);
            EXPECT_GT(key.pixels.top, p.top);
            EXPECT_LT(key.pixels.bottom, p.bottom);
        }
    }
}

TEST(Design, ScalesWithDpi) {
    const Form form(keypadDesign(), 144);
    // One and a half times 423 x 225 is 634.5 x 337.5, and the expected size has both halves
    // rounded up.
    EXPECT_EQ(form.clientPixels(), (PixelRect{0, 0, 635, 338}));
    // A point is 1/72 inch, so 18 points are 18 * 144 / 72 = 36 pixels here and 24 at 96 dpi.
    EXPECT_EQ(form.pointsToPixels(18), 36);
    const Form normal(keypadDesign(), 96);
    EXPECT_EQ(normal.pointsToPixels(18), 24);
    EXPECT_EQ(normal.pointsToPixels(14.25), 19);
}

}  // namespace
}  // namespace tovik
