// The key under the mouse in cyan with red text; the rest of its group white with black.
#include <gtest/gtest.h>

#include "support/keypad_harness.hpp"
#include "window/hover.hpp"

namespace tovik {
namespace {

enum class Look { Design, Plain, Lit };

struct HoverFixture : ::testing::Test, testing::KeypadHarness {
    Point centreOf(std::string_view name, int index = -1) const {
        const PixelRect r = control(name, index).pixels;
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    Point panelBackground(std::string_view panel) const {
        const PixelRect r = control(panel).pixels;
        return {r.left + 2, r.top + 2};  // inside the frame, left of and above every key
    }
    Look lookOf(KeyGroup group, int index) const {
        const Control& c = control(groupName(group), index);
        if (c.back == kHighlightBack && c.fore == kHighlightText) return Look::Lit;
        if (c.back == kPlainBack && c.fore == kPlainText) return Look::Plain;
        EXPECT_EQ(c.back, syscolour::Window);
        EXPECT_EQ(c.fore, syscolour::WindowText);
        return Look::Design;
    }
    // The look of every key of a group; `lit` is the highlighted index or -1.
    void expectGroup(KeyGroup group, Look rest, int lit = -1) const {
        for (int i = 0; i < static_cast<int>(keyTable(group).size()); ++i) {
            EXPECT_EQ(lookOf(group, i), i == lit ? Look::Lit : rest)
                << groupName(group) << " " << i;
        }
    }
};

TEST_F(HoverFixture, KeysShowTheirDesignColoursUntilTheFirstMove) {
    for (const KeyGroup g : kKeyGroups) expectGroup(g, Look::Design);
}

TEST_F(HoverFixture, MovingOntoAKeyLightsItAndWhitensItsGroupOnly) {
    router.pointerMoved(centreOf("Label2", 6));
    expectGroup(KeyGroup::Digits, Look::Plain, 6);
    expectGroup(KeyGroup::Functions, Look::Design);
    // Straight onto another key of the same group: the highlight moves in one step.
    router.pointerMoved(centreOf("Label2", 7));
    expectGroup(KeyGroup::Digits, Look::Plain, 7);
}

TEST_F(HoverFixture, HighlightSurvivesMovesElsewhereAndTwoGroupsCanBeLit) {
    router.pointerMoved(centreOf("Label2", 6));
    router.pointerMoved(panelBackground("Picture3"));  // another panel
    router.pointerMoved({180, 50});                    // the see-through background
    router.pointerMoved({281, 30});                    // a backdrop's rim
    router.pointerMoved(centreOf("Label5"));
    router.pointerMoved(centreOf("Label3", 9));  // a key of another group
    expectGroup(KeyGroup::Digits, Look::Plain, 6);
    expectGroup(KeyGroup::Trigonometry, Look::Plain, 9);
    expectGroup(KeyGroup::Functions, Look::Plain);  // cleared by its own panel
}

TEST_F(HoverFixture, APanelsBackgroundClearsItsOwnGroupOnly) {
    router.pointerMoved(centreOf("Label4", 0));
    router.pointerMoved(centreOf("Label1", 9));
    router.pointerMoved(panelBackground("Picture2"));
    expectGroup(KeyGroup::Editing, Look::Plain);
    expectGroup(KeyGroup::Functions, Look::Plain, 9);
}

TEST_F(HoverFixture, AClickChangesNoColour) {
    router.pointerMoved(centreOf("Label1", 2));
    formWindow.invalidated.clear();
    router.buttonPressed(centreOf("Label1", 2), MouseButton::Left);
    router.buttonReleased(centreOf("Label1", 2), MouseButton::Left);
    EXPECT_FALSE(keyboard.keys.empty());
    EXPECT_TRUE(formWindow.invalidated.empty());
    expectGroup(KeyGroup::Functions, Look::Plain, 2);
}

TEST_F(HoverFixture, OnlyKeysWhoseColoursChangeAreRepainted) {
    router.pointerMoved(centreOf("Label2", 6));  // the first move repaints the whole group
    formWindow.invalidated.clear();
    router.pointerMoved(centreOf("Label2", 6));  // within the same key: nothing changes
    EXPECT_TRUE(formWindow.invalidated.empty());
    router.pointerMoved(centreOf("Label2", 7));  // the old key and the new one, each twice
    const PixelRect seven = control("Label2", 6).pixels;
    const PixelRect eight = control("Label2", 7).pixels;
    EXPECT_EQ(formWindow.invalidated, (std::vector<PixelRect>{seven, seven, eight, eight}));
}

// The order of the writes: for every index, rising, the background then the text.
class RecordingColours final : public FormWindow {
public:
    explicit RecordingColours(const Form& form) : form_(form) {}
    std::vector<std::string> log;
    void moveTo(Point) override {}
    void invalidate(const PixelRect& area) override {
        for (const Control& c : form_.controls()) {
            if (c.pixels == area) {
                log.push_back(std::to_string(c.design.index) + ":" + std::to_string(c.back) + "/" +
                              std::to_string(c.fore));
            }
        }
    }

private:
    const Form& form_;
};

TEST(HoverOrder, EveryKeyInRisingOrderBackgroundThenText) {
    Form form(keypadDesign(), 96);
    RecordingColours colours(form);
    form.attach(colours);
    std::vector<ControlId> group;
    for (int i = 0; i < 2; ++i) group.push_back(*form.find("Label4", i));
    highlightKey(form, group, 1);
    const std::string window = std::to_string(syscolour::WindowText);
    EXPECT_EQ(colours.log,
              (std::vector<std::string>{"0:16777215/" + window, "0:16777215/0",       // plain
                                        "1:16776960/" + window, "1:16776960/255"}));  // lit
}

}  // namespace
}  // namespace tovik
