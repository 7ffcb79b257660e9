// Every caption of the keypad shows whole in its label as the X11 painter draws it, at 96 and
// 144 dpi: each key's, the close key's and the corner label's, the signature and the clock. The
// caption's ink in the painted keypad is the ink of the same lines drawn alone with room all
// round, and none of it lies on a key's border. Needs an X display (run inside x-session.sh);
// run once with the system's fonts and once confined to DejaVu (TOVIK_FONTS_ONLY names the
// family every face must come out as).
// gtest first: Xlib's macros (None among them) would clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xft/Xft.h>
// clang-format on

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "clock/clock_caption.hpp"
#include "pixmap_canvas.hpp"
#include "platform/linux/font_pattern.hpp"
#include "platform/x11/services.hpp"
#include "platform/x11/window/monitors.hpp"
#include "support/caption_fit.hpp"
#include "toolkit/painting.hpp"
#include "window/design.hpp"

namespace tovik::x11 {
namespace {

struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

class CaptionFit : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        display_.reset(XOpenDisplay(nullptr));
        ASSERT_NE(display_, nullptr) << "no X display: run inside x-session.sh";
        std::setlocale(LC_TIME, "");  // as the program: the clock in the user's forms
    }
    void TearDown() override { display_.reset(); }
    static void TearDownTestSuite() { FcFini(); }

    Display* display() const { return display_.get(); }

private:
    std::unique_ptr<Display, CloseDisplay> display_;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

TEST_P(CaptionFit, EveryCaptionShowsWholeInsideItsLabel) {
    const int dpi = GetParam();
    Form form(keypadDesign(), dpi);
    const SystemColours scheme{};
    const PixelRect client = form.clientPixels();
    testing::PixmapCanvas keypad(display(), client.width(), client.height());
    testing::PixmapCanvas scratch(display(), 720, 360);
    const auto paint = [&](const PixelRect& area) {
        paintForm(form, keypad.painter(), scheme, area);
    };
    const testing::KeypadPixels shown = [&](const PixelRect& area) { return keypad.read(area); };
    paint(client);

    std::vector<std::string> faults;
    int checked = 0;
    const auto check = [&](ControlId id) {
        const Control& label = form.control(id);
        const int room = 2 * testing::captionFitMargin(form, label);
        ASSERT_LE(label.pixels.width() + room, 720);
        ASSERT_LE(label.pixels.height() + room, 360);
        for (const std::string& fault :
             testing::captionFaults(form, label, scheme, shown, scratch)) {
            faults.push_back(fault);
        }
        ++checked;
    };
    for (ControlId id = 0; id < form.controls().size(); ++id) {
        if (form.control(id).design.kind == ControlKind::Label) check(id);
    }
    // The clock's two lines, in the forms of the user's locale, on a day and at a time of wide
    // digits.
    const ControlId clock = *form.find("Label5");
    const Monitors monitors(display());
    X11Services services(monitors);
    const LocalDateTime when{2026, 12, 28, 23, 58, 48};
    form.setCaption(clock, services.shortDate(when) + "\r\n" + services.timeWithSeconds(when));
    form.setFontSize(clock, kClockFontPoints);
    paint(form.control(clock).pixels);
    check(clock);

    EXPECT_EQ(checked, 44 + 2 + 1);
    EXPECT_TRUE(faults.empty()) << dpi << " dpi:" << joined(faults);
}

// The fonts the run is confined to are the ones the faces come out as: else the run with only
// DejaVu would check the system's fonts again.
TEST_P(CaptionFit, FacesComeFromTheFontsOfTheRun) {
    const char* only = std::getenv("TOVIK_FONTS_ONLY");
    if (only == nullptr) GTEST_SKIP() << "the system's fonts: any family";
    for (const char* face : {"宋体", "黑体", "隶书"}) {
        FcPattern* pattern = desktop::captionPattern({face, 24, false, kGb2312Charset});
        FcResult result{};
        FcPattern* match = XftFontMatch(display(), 0, pattern, &result);
        FcPatternDestroy(pattern);
        ASSERT_NE(match, nullptr) << face;
        FcChar8* family = nullptr;
        FcPatternGetString(match, FC_FAMILY, 0, &family);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(family)).rfind(only, 0), 0U)
            << face << " came out as " << family;
        FcPatternDestroy(match);
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, CaptionFit, ::testing::Values(96, 144),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

}  // namespace
}  // namespace tovik::x11
