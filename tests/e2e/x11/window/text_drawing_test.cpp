// The captions' text, drawn from glyphs kept on the server once their fonts are closed, must be
// Xft's own text pixel for pixel: grey, subpixel and monochrome glyphs, Chinese characters,
// characters a face lacks, and texts that mix stored glyphs with new ones; so must the text of
// a later start from the glyphs kept in the user's cache, which opens no font at all. And a
// closed font must really let go of its file. Needs an X display (run inside x-session.sh).
// gtest first: Xlib's macros (None among them) would clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xft/Xft.h>
// clang-format on

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/face_matches.hpp"
#include "platform/linux/font_pattern.hpp"
#include "platform/x11/text/native_painter.hpp"
#include "toolkit/form.hpp"

namespace tovik::x11 {
namespace {

constexpr int kWidth = 420, kHeight = 64, kBaseline = 44;
constexpr Colour kPaper = 0xF0E0D0;
constexpr Colour kInk = 0x0000FF;  // red, 0x00BBGGRR

// How the user's fontconfig has glyphs drawn: edits of every font it matches.
// cppcheck does not follow the members through GetParam().
struct Rendering {
    const char* name;   // cppcheck-suppress unusedStructMember
    const char* edits;  // cppcheck-suppress unusedStructMember
};

const Rendering kRenderings[] = {
    {"grey", ""},
    {"subpixel", R"(<edit name="rgba" mode="assign"><const>rgb</const></edit>)"},
    {"monochrome", R"(<edit name="antialias" mode="assign"><bool>false</bool></edit>)"},
};

struct Caption {
    FontSpec font;
    const char* text = "";
};

// The design's faces and sizes at 96 dpi, with texts each of them shows.
const Caption kCaptions[] = {
    {{"宋体", 24, false, kGb2312Charset}, "7"},
    {{"宋体", 24, false, kGb2312Charset}, "Enter"},
    {{"宋体", 14, false, kGb2312Charset}, "Sqrt"},
    {{"宋体", 12, false, kGb2312Charset}, "ATanH"},
    {{"黑体", 35, false, kGb2312Charset}, "X"},
    {{"隶书", 19, true, kGb2312Charset}, "Orsolin"},
    {{"隶书", 13, true, kGb2312Charset}, "2026年12月18日"},
    {{"隶书", 13, true, kGb2312Charset}, "16时51分45秒"},
    {{"宋体", 14, false, kGb2312Charset}, "a\xF4\x8F\xBF\xBD z"},  // U+10FFFD: no face has it
};

// Red ink has no green or blue, so an edge pixel keeps of the paper's green and blue the
// share its coverage leaves: the same share of both on a grey edge, different ones on a
// subpixel edge.
bool isFringe(unsigned long pixel) {
    const long green = static_cast<long>((pixel >> 8) & 0xFF),
               blue = static_cast<long>(pixel & 0xFF);
    constexpr long kPaperGreen = 0xE0, kPaperBlue = 0xF0;
    return std::labs(green * kPaperBlue - blue * kPaperGreen) > kPaperGreen * kPaperBlue / 20;
}

struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

class TextDrawing : public ::testing::TestWithParam<Rendering> {
protected:
    void SetUp() override {
        display_.reset(XOpenDisplay(nullptr));
        ASSERT_NE(display_, nullptr) << "no X display: run inside x-session.sh";
        const std::string edits = GetParam().edits;
        if (edits.empty()) return;
        const std::string xml = renderingConfig();
        FcConfig* config = FcConfigCreate();
        ASSERT_TRUE(FcConfigParseAndLoadFromMemory(
            config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue));
        ASSERT_TRUE(FcConfigBuildFonts(config));
        FcConfigSetCurrent(config);
        FcConfigDestroy(config);  // the current configuration holds it
    }

    void TearDown() override {
        display_.reset();
        FcInitReinitialize();  // the system's configuration again
    }

    // As the program does at its end: fontconfig's tables go, so LeakSanitizer finds none.
    static void TearDownTestSuite() { FcFini(); }

    Display* display() const { return display_.get(); }

    // The system's configuration with the rendering's edits.
    static std::string renderingConfig() {
        FcChar8* system = FcConfigFilename(nullptr);
        const std::string edits = GetParam().edits;
        std::string xml = std::string("<?xml version=\"1.0\"?><fontconfig><include>") +
                          reinterpret_cast<const char*>(system) + "</include>";
        FcStrFree(system);
        if (!edits.empty()) xml += "<match target=\"font\">" + edits + "</match>";
        return xml + "</fontconfig>";
    }

    Pixmap newPixmap() const {
        return XCreatePixmap(display(), DefaultRootWindow(display()), kWidth, kHeight,
                             static_cast<unsigned>(DefaultDepth(display(), 0)));
    }

    static void paint(XftPainter& painter, const Caption& caption) {
        const PixelRect all{0, 0, kWidth, kHeight};
        painter.clipTo(all);
        painter.fillRect(all, kPaper);
        painter.drawText(all, {4, kBaseline}, caption.text, caption.font, kInk);
        painter.closeFonts();
    }

    // Xft on its own, with the font the painter asks for.
    struct Reference {
        std::vector<unsigned long> pixels;  // cppcheck-suppress unusedStructMember
        int advance = 0;
    };
    Reference drawnByXft(const Caption& caption) const {
        Display* d = display();
        FcPattern* pattern = desktop::captionPattern(caption.font);
        FcResult result{};
        FcPattern* match = XftFontMatch(d, 0, pattern, &result);
        FcPatternDestroy(pattern);
        XftFont* font = XftFontOpenPattern(d, match);
        EXPECT_NE(font, nullptr);
        const Pixmap pixmap = newPixmap();
        Visual* visual = DefaultVisual(d, 0);
        const Colormap colormap = DefaultColormap(d, 0);
        XftDraw* draw = XftDrawCreate(d, pixmap, visual, colormap);
        const auto colour = [&](Colour c) {
            const XRenderColor value{static_cast<unsigned short>((c & 0xFF) * 0x101),
                                     static_cast<unsigned short>(((c >> 8) & 0xFF) * 0x101),
                                     static_cast<unsigned short>(((c >> 16) & 0xFF) * 0x101),
                                     0xFFFF};
            XftColor allocated{};
            XftColorAllocValue(d, visual, colormap, &value, &allocated);
            return allocated;
        };
        XftColor paper = colour(kPaper), ink = colour(kInk);
        XftDrawRect(draw, &paper, 0, 0, kWidth, kHeight);
        const auto* text = reinterpret_cast<const FcChar8*>(caption.text);
        const int length = static_cast<int>(std::string(caption.text).size());
        XftDrawStringUtf8(draw, &ink, font, 4, kBaseline, text, length);
        XGlyphInfo extents{};
        XftTextExtentsUtf8(d, font, text, length, &extents);
        Reference reference{pixelsOf(pixmap), extents.xOff};
        XftColorFree(d, visual, colormap, &paper);
        XftColorFree(d, visual, colormap, &ink);
        XftDrawDestroy(draw);
        XftFontClose(d, font);
        XFreePixmap(d, pixmap);
        return reference;
    }

    std::vector<unsigned long> pixelsOf(Pixmap pixmap) const {
        XImage* image = XGetImage(display(), pixmap, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        std::vector<unsigned long> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) pixels.push_back(XGetPixel(image, x, y));
        }
        XDestroyImage(image);
        return pixels;
    }

    static void expectSamePixels(const std::vector<unsigned long>& got,
                                 const std::vector<unsigned long>& expected,
                                 const std::string& what) {
        ASSERT_EQ(got.size(), expected.size());
        int differing = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (got[i] == expected[i]) continue;
            if (differing++ == 0) first = i;
        }
        EXPECT_EQ(differing, 0) << what << ": first at " << first % kWidth << "," << first / kWidth
                                << " 0x" << std::hex << got[first] << " for 0x" << expected[first];
    }

private:
    std::unique_ptr<Display, CloseDisplay> display_;
};

// Each caption twice: first drawn while its font is open, then from the stored glyphs.
TEST_P(TextDrawing, StoredGlyphsDrawWhatXftDraws) {
    const Pixmap pixmap = newPixmap();
    XftPainter painter(display(), pixmap);
    bool inkedOnce = false, colouredOnce = false;
    for (const Caption& caption : kCaptions) {
        const Reference expected = drawnByXft(caption);
        const std::string what = std::string(GetParam().name) + " \"" + caption.text + "\"";
        EXPECT_EQ(painter.textWidth(caption.text, caption.font), expected.advance) << what;
        paint(painter, caption);
        expectSamePixels(pixelsOf(pixmap), expected.pixels, what + " as first drawn");
        paint(painter, caption);
        const std::vector<unsigned long> again = pixelsOf(pixmap);
        expectSamePixels(again, expected.pixels, what + " from stored glyphs");
        for (const unsigned long pixel : again) {
            inkedOnce = inkedOnce || pixel != again.front();
            colouredOnce = colouredOnce || isFringe(pixel);
        }
    }
    EXPECT_TRUE(inkedOnce) << "nothing was drawn at all";
    EXPECT_EQ(colouredOnce, std::string(GetParam().name) == "subpixel")
        << "colour fringes where the rendering has none, or none where it has";
    XFreePixmap(display(), pixmap);
}

// "12" stored, then "123": the new digit joins glyphs already stored.
TEST_P(TextDrawing, NewCharactersJoinStoredOnes) {
    const Pixmap pixmap = newPixmap();
    XftPainter painter(display(), pixmap);
    const FontSpec digits{"宋体", 24, false, kGb2312Charset};
    paint(painter, {digits, "12"});
    for (const char* text : {"123", "321", "12"}) {
        const Caption caption{digits, text};
        const Reference expected = drawnByXft(caption);
        paint(painter, caption);
        expectSamePixels(pixelsOf(pixmap), expected.pixels,
                         std::string(GetParam().name) + " \"" + text + "\"");
    }
    XFreePixmap(display(), pixmap);
}

INSTANTIATE_TEST_SUITE_P(Renderings, TextDrawing, ::testing::ValuesIn(kRenderings),
                         [](const auto& info) { return std::string(info.param.name); });

bool aFontFileIsMapped();

// As the program starts: the matches and glyphs kept in a cache folder of the test's own, for
// the rendering's configuration written to a file (the kept files hold by its stamp).
class KeptGlyphsDrawing : public TextDrawing {
protected:
    void SetUp() override {
        TextDrawing::SetUp();
        std::string name =
            (std::filesystem::temp_directory_path() / "tovik-kept-text-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder_ = name;
        // A folder of its own: the folder of a configuration file is stamped too, and making
        // the cache folder beside the file would change it.
        const std::filesystem::path config = folder_ / "config/fonts.conf";
        std::filesystem::create_directory(config.parent_path());
        std::ofstream(config) << renderingConfig();
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder_ / "cache").c_str(), 1);
        ASSERT_TRUE(FcInitReinitialize());
        desktop::keepFaceMatches();
    }
    void TearDown() override {
        desktop::keepFaceMatches(false);
        unsetenv("FONTCONFIG_FILE");
        unsetenv("XDG_CACHE_HOME");
        std::filesystem::remove_all(folder_);
        TextDrawing::TearDown();
    }

    // One start's painter drawing every caption as Xft would; whether it opened any font.
    bool startDrawingAsXft(const std::vector<Caption>& captions,
                           const std::vector<Reference>& expected, const std::string& start) {
        const Pixmap pixmap = newPixmap();
        bool opened = false;
        {
            XftPainter painter(display(), pixmap);
            for (std::size_t i = 0; i < captions.size(); ++i) {
                const std::string what =
                    std::string(GetParam().name) + " " + start + " \"" + captions[i].text + "\"";
                EXPECT_EQ(painter.textWidth(captions[i].text, captions[i].font),
                          expected[i].advance)
                    << what;
                const PixelRect all{0, 0, kWidth, kHeight};
                painter.clipTo(all);
                painter.fillRect(all, kPaper);
                painter.drawText(all, {4, kBaseline}, captions[i].text, captions[i].font, kInk);
                opened = opened || aFontFileIsMapped();
                painter.closeFonts();
                expectSamePixels(pixelsOf(pixmap), expected[i].pixels, what);
            }
        }
        XFreePixmap(display(), pixmap);
        return opened;
    }

private:
    std::filesystem::path folder_;
};

// The first start fills the file; the second draws every caption from it without a font, and
// a text that mixes kept glyphs with a new character opens its face for that one only, drawn
// as Xft draws the whole text; the third has that character kept too.
TEST_P(KeptGlyphsDrawing, ALaterStartDrawsTheKeptGlyphsAsXft) {
    const std::vector<Caption> captions(std::begin(kCaptions), std::end(kCaptions));
    const std::vector<Caption> mixed{{{"宋体", 24, false, kGb2312Charset}, "7=Enter"}};
    std::vector<Reference> expected;
    for (const Caption& caption : captions) expected.push_back(drawnByXft(caption));
    const std::vector<Reference> expectedMixed{drawnByXft(mixed.front())};

    EXPECT_TRUE(startDrawingAsXft(captions, expected, "first start"));
    ASSERT_FALSE(aFontFileIsMapped()) << "a font stayed open after the first start";
    EXPECT_FALSE(startDrawingAsXft(captions, expected, "kept glyphs"))
        << "a start with every glyph kept opened a font";
    EXPECT_TRUE(startDrawingAsXft(mixed, expectedMixed, "kept glyphs and a new one"))
        << "a character never drawn before came without its font";
    EXPECT_FALSE(startDrawingAsXft(mixed, expectedMixed, "the new one kept too"));
}

INSTANTIATE_TEST_SUITE_P(Renderings, KeptGlyphsDrawing, ::testing::ValuesIn(kRenderings),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the recommended fonts are installed (the project's installer puts them in place), each
// design face comes out as a face of its kind: a Ming face for 宋体, a Hei face for 黑体, a Kai
// face for 隶书; and the Latin names the design's faces go by come out the same.
TEST(FaceChoice, DesignFacesMatchFacesOfTheirKind) {
    const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
    ASSERT_NE(display, nullptr) << "no X display: run inside x-session.sh";
    const struct {
        const char* face;
        bool bold;
        const char* family;
    } expected[] = {
        {"宋体", false, "AR PL UMing CN"},    {"SimSun", false, "AR PL UMing CN"},
        {"黑体", false, "WenQuanYi Zen Hei"}, {"SimHei", false, "WenQuanYi Zen Hei"},
        {"隶书", true, "AR PL UKai CN"},      {"LiSu", true, "AR PL UKai CN"},
    };
    for (const auto& want : expected) {
        FcPattern* pattern = desktop::captionPattern({want.face, 24, want.bold, kGb2312Charset});
        FcResult result{};
        FcPattern* match = XftFontMatch(display.get(), 0, pattern, &result);
        FcPatternDestroy(pattern);
        ASSERT_NE(match, nullptr) << want.face;
        FcChar8* family = nullptr;
        FcPatternGetString(match, FC_FAMILY, 0, &family);
        EXPECT_STREQ(reinterpret_cast<const char*>(family), want.family) << want.face;
        FcPatternDestroy(match);
    }
    FcFini();
}

bool aFontFileIsMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        for (const char* ending : {".ttf", ".ttc", ".otf", ".pcf", ".pcf.gz"}) {
            const std::string suffix(ending);
            if (line.size() >= suffix.size() &&
                line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
                return true;
            }
        }
    }
    return false;
}

// Xft would keep closed fonts, and their files, for later; the painter's are gone after a paint,
// and stored glyphs are drawn again without opening anything.
class ClosedFonts : public ::testing::Test {
protected:
    static void TearDownTestSuite() { FcFini(); }
};

TEST_F(ClosedFonts, LetTheirFilesGo) {
    const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
    ASSERT_NE(display, nullptr) << "no X display: run inside x-session.sh";
    const Pixmap pixmap =
        XCreatePixmap(display.get(), DefaultRootWindow(display.get()), kWidth, kHeight,
                      static_cast<unsigned>(DefaultDepth(display.get(), 0)));
    XftPainter painter(display.get(), pixmap);
    const PixelRect all{0, 0, kWidth, kHeight};
    const FontSpec font{"宋体", 24, false, kGb2312Charset};
    painter.clipTo(all);
    ASSERT_FALSE(aFontFileIsMapped());
    painter.drawText(all, {0, 0}, "Sum", font, kInk);
    ASSERT_TRUE(aFontFileIsMapped()) << "the check cannot see an open font";
    painter.closeFonts();
    EXPECT_FALSE(aFontFileIsMapped()) << "a closed font's file stays mapped";
    painter.drawText(all, {0, 0}, "mSu", font, kInk);
    EXPECT_FALSE(aFontFileIsMapped()) << "stored glyphs opened their font again";
    // The clock's texts change by their digits: all ten were stored with the first paint.
    painter.drawText(all, {0, 0}, "9876543210", font, kInk);
    EXPECT_FALSE(aFontFileIsMapped()) << "a digit not drawn before opened its font again";
    painter.drawText(all, {0, 0}, "Avrg", font, kInk);
    EXPECT_TRUE(aFontFileIsMapped()) << "new characters drawn without their font";
    painter.closeFonts();
    EXPECT_FALSE(aFontFileIsMapped());
    XFreePixmap(display.get(), pixmap);
}

}  // namespace
}  // namespace tovik::x11
