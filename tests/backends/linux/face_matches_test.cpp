// The faces' matches kept between starts: a later start takes fontconfig's answer from the file,
// character set and all, and asks fontconfig again once anything the answer came from changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/linux/face_matches.hpp"

namespace tovik::desktop {
namespace {

namespace fs = std::filesystem;

// Plays successive program starts against one cache folder: start() builds a new FaceMatches for
// each and hands it a callback that does the real fontconfig match. That callback raises
// fontconfigMatches_, which is how the tests tell a kept answer (count unchanged) from a fresh
// one. The fixture steers fontconfig and the cache through environment variables, which belong to
// the whole process, so SetUp sets them before any match and TearDown clears them. Patterns are
// held by Pattern, which frees them through this deleter.
struct FreePattern {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, FreePattern>;

// A cache folder and a fontconfig file of the test's own (the system's configuration, read
// through it), both set in the environment for the test's length.
class FaceMatchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "tovik-face-matches-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's, so it needs a writable buffer, and
        // the name is usable only afterwards.
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder_ = name;
        fs::create_directories(folder_ / "cache");
        config_ = folder_ / "fonts.conf";
        writeConfig(config_, "");
        setenv("XDG_CACHE_HOME", (folder_ / "cache").c_str(), 1);
        setenv("FONTCONFIG_FILE", config_.c_str(), 1);
        unsetenv("FC_LANG");
        // Fontconfig keeps its configuration once loaded, so it has to load again now that
        // FONTCONFIG_FILE points at the test's file.
        FcInitReinitialize();
    }
    void TearDown() override {
        unsetenv("XDG_CACHE_HOME");
        unsetenv("FONTCONFIG_FILE");
        unsetenv("FC_LANG");
        // Everything fontconfig read for the test goes with it, leaving nothing to leak.
        FcFini();
        fs::remove_all(folder_);
    }

    // The text lands inside an XML comment, so it changes the file but no font rule; it must not
    // contain two hyphens in a row. The temporary stream closes the file before the function
    // returns.
    static void writeConfig(const fs::path& config, const std::string& comment) {
        std::ofstream(config) << "<?xml version=\"1.0\"?><fontconfig><!--" << comment
                              << "--><include>/etc/fonts/fonts.conf</include></fontconfig>\n";
    }

    // One start's match of a sans face at 14 pixels; counts fontconfig's own matches.
    Pattern start(const std::string& context) {
        FaceMatches matches("face-matches", context, FaceMatches::CharacterSets::Kept);
        Pattern request(FcNameParse(reinterpret_cast<const FcChar8*>("sans:pixelsize=14")));
        return Pattern(matches.matchFor(request.get(), [this](FcPattern* wanted) {
            ++fontconfigMatches_;
            // The substitutions below edit a pattern in place, so they work on a copy and leave
            // the request as it was. The copy is freed on return; the match is a separate pattern
            // that passes to the caller.
            Pattern pattern(FcPatternDuplicate(wanted));
            FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
            FcDefaultSubstitute(pattern.get());
            FcResult result = FcResultNoMatch;
            return FcFontMatch(nullptr, pattern.get(), &result);
        }));
    }

    [[nodiscard]] const fs::path& config() const { return config_; }
    // The last part has to agree with the name start() gives FaceMatches.
    [[nodiscard]] fs::path keptFile() const { return folder_ / "cache/tovik/face-matches"; }
    [[nodiscard]] int fontconfigMatches() const { return fontconfigMatches_; }
    // Puts back the empty cache, the plain configuration and the unset language, so that the next
    // start has to ask fontconfig and brings the count to 1.
    void restart() {
        fs::remove_all(folder_ / "cache/tovik");
        writeConfig(config_, "");
        unsetenv("FC_LANG");
        fontconfigMatches_ = 0;
    }

private:
    fs::path folder_;
    fs::path config_;
    int fontconfigMatches_ = 0;
};

// The string belongs to the pattern, so it is copied out; a match without a file gives an empty
// string.
std::string fileOf(const FcPattern* match) {
    FcChar8* file = nullptr;
    FcPatternGetString(match, FC_FILE, 0, &file);
    return file != nullptr ? reinterpret_cast<const char*>(file) : "";
}

TEST_F(FaceMatchesTest, ALaterStartTakesTheKeptMatchWithItsCharacterSet) {
    const Pattern first = start("display A");
    ASSERT_NE(first, nullptr);
    // Without this, two matches lacking a file would compare equal further down.
    ASSERT_FALSE(fileOf(first.get()).empty());
    const Pattern second = start("display A");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(fontconfigMatches(), 1) << "the second start asked fontconfig again";
    EXPECT_EQ(fileOf(second.get()), fileOf(first.get()));
    // An element missing from both patterns passes too: the results agree and both values stay
    // zeroed.
    for (const char* element : {FC_INDEX, FC_PIXEL_SIZE, FC_ANTIALIAS, FC_HINT_STYLE, FC_RGBA}) {
        FcValue kept{};
        FcValue fresh{};
        EXPECT_EQ(FcPatternGet(second.get(), element, 0, &kept),
                  FcPatternGet(first.get(), element, 0, &fresh))
            << element;
        EXPECT_TRUE(FcValueEqual(kept, fresh)) << element;
    }
    // Both sets stay the property of their patterns and are not freed here.
    FcCharSet* keptSet = nullptr;
    FcCharSet* freshSet = nullptr;
    ASSERT_EQ(FcPatternGetCharSet(second.get(), FC_CHARSET, 0, &keptSet), FcResultMatch);
    ASSERT_EQ(FcPatternGetCharSet(first.get(), FC_CHARSET, 0, &freshSet), FcResultMatch);
    EXPECT_TRUE(FcCharSetEqual(keptSet, freshSet));
}

// One thing altered between two starts: make changes files or the environment, while context is
// what the second start passes, so a change of display settings needs no work in make.
struct Change {
    const char* what;
    std::function<void(const fs::path& config, const fs::path& keptFile)> make;
    const char* context;
};

TEST_F(FaceMatchesTest, AnyChangeOfWhatTheMatchCameFromAsksFontconfigAgain) {
    const std::vector<Change> changes{
        {"nothing changed", [](const fs::path&, const fs::path&) {}, "display A"},
        {"the display's settings", [](const fs::path&, const fs::path&) {}, "display B"},
        {"a configuration file",
         [](const fs::path& config, const fs::path&) { writeConfig(config, "another rule"); },
         "display A"},
        {"the language fontconfig prefers",
         [](const fs::path&, const fs::path&) { setenv("FC_LANG", "ja", 1); }, "display A"},
        {"the kept file cut short",
         [](const fs::path&, const fs::path& kept) { fs::resize_file(kept, 40); }, "display A"},
    };
    // The first start always matches afresh, making the count 1; the second adds one only if the
    // kept answer is turned down, making it 2. The unchanged case shows that the file is used at
    // all, without which the others would prove nothing.
    for (const Change& change : changes) {
        restart();
        ASSERT_NE(start("display A"), nullptr) << change.what;
        change.make(config(), keptFile());
        ASSERT_NE(start(change.context), nullptr) << change.what;
        // The label itself picks the expected count, so rewording it in the table means rewording
        // it here.
        const bool unchanged = std::string(change.what) == "nothing changed";
        EXPECT_EQ(fontconfigMatches(), unchanged ? 1 : 2) << change.what;
    }
}

TEST_F(FaceMatchesTest, WithoutACacheFolderFontconfigAnswersEveryStart) {
    unsetenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // Copied because the pointer from getenv may not outlive unsetenv.
    const std::string savedHome = home != nullptr ? home : "";
    unsetenv("HOME");
    // EXPECT rather than ASSERT, since a failed ASSERT would leave the test before HOME is put
    // back.
    EXPECT_NE(start("display A"), nullptr);
    EXPECT_NE(start("display A"), nullptr);
    if (!savedHome.empty()) setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(fontconfigMatches(), 2);
}

}  // namespace
}  // namespace tovik::desktop
