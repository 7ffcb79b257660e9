// The captions' glyphs kept between starts: what is written is read back whole while everything
// it came from holds; any change of a stamped file, the settings or the environment is a miss
// without a word; and a file that is not one this program wrote (cut short, counts and sizes
// past its end, another user's, a symlink, a fifo, too large) is a miss said in one line,
// never a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/linux/font_stamps.hpp"
#include "platform/linux/kept_glyphs.hpp"

namespace tovik::desktop {
namespace {

namespace fs = std::filesystem;

// White ink of some coverage, premultiplied, as a grey face's glyphs are.
std::uint32_t grey(std::uint32_t alpha) { return alpha * 0x01010101U; }

// A grey face with a glyph reaching left of the pen and a space with no image, and a subpixel
// face whose colours differ from their alpha.
KeptContents contentsStampedBy(const std::vector<fs::path>& files) {
    KeptContents contents;
    for (const fs::path& file : files) contents.stamps.push_back(stampOf(file.string()));
    KeptFace song{"宋体", 24, false, 134, 21, false, {}};
    song.glyphs.push_back({U'7',
                           26,
                           -2,
                           17,
                           3,
                           2,
                           12,
                           0,
                           {grey(0), grey(0x80), grey(0xFF), grey(0x10), grey(0x20), grey(0x30)}});
    song.glyphs.push_back({U' ', 3, 0, 0, 0, 0, 12, 0, {}});
    KeptFace li{"隶书", 13, true, 134, 11, true, {}};
    li.glyphs.push_back({U'年', 4211, 1, 11, 2, 1, 13, 0, {0xFF00FF80U, 0x40102030U}});
    contents.faces = {song, li};
    return contents;
}

class KeptGlyphsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "tovik-kept-glyphs-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder_ = name;
        setenv("XDG_CACHE_HOME", (folder_ / "cache").c_str(), 1);
        unsetenv("FC_LANG");
        font_ = folder_ / "face.ttf";
        std::ofstream(font_) << "a face";
    }
    void TearDown() override {
        unsetenv("XDG_CACHE_HOME");
        unsetenv("FC_LANG");
        fs::remove_all(folder_);
    }

    [[nodiscard]] fs::path kept() const { return folder_ / "cache/tovik/glyphs"; }
    [[nodiscard]] const fs::path& font() const { return font_; }
    [[nodiscard]] const fs::path& folder() const { return folder_; }

    // What a start reads, and what it said on stderr meanwhile.
    static std::pair<std::optional<KeptContents>, std::string> readAsStart(
        const std::string& context = "display A") {
        ::testing::internal::CaptureStderr();
        std::optional<KeptContents> contents = KeptGlyphs("glyphs", context).read();
        return {std::move(contents), ::testing::internal::GetCapturedStderr()};
    }

    void writeKept(const KeptContents& contents) const {
        KeptGlyphs("glyphs", "display A").write(contents);
        ASSERT_TRUE(fs::is_regular_file(kept()));
    }

    [[nodiscard]] std::string keptBytes() const {
        std::ifstream in(kept(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void replaceKept(const std::string& bytes) const {
        fs::remove(kept());
        std::ofstream(kept(), std::ios::binary) << bytes;
    }

private:
    fs::path folder_;
    fs::path font_;
};

TEST_F(KeptGlyphsTest, WhatIsWrittenIsReadBackWhole) {
    const KeptContents written = contentsStampedBy({font(), folder() / "not there"});
    writeKept(written);
    const auto [read, said] = readAsStart();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->stamps, written.stamps);
    EXPECT_EQ(read->faces, written.faces);
    EXPECT_EQ(said, "");
    struct stat status {};
    ASSERT_EQ(stat(kept().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600U) << "readable by others";
    ASSERT_EQ(stat(kept().parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700U);
}

TEST_F(KeptGlyphsTest, WithoutACacheFolderNothingIsKept) {
    unsetenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    unsetenv("HOME");
    KeptGlyphs("glyphs", "display A").write(contentsStampedBy({font()}));
    const bool read = KeptGlyphs("glyphs", "display A").read().has_value();
    if (!savedHome.empty()) setenv("HOME", savedHome.c_str(), 1);
    EXPECT_FALSE(read);
}

// A file written for other fonts or settings is stale, not odd: a miss without a word.
TEST_F(KeptGlyphsTest, AnyChangeOfWhatTheGlyphsCameFromIsAMiss) {
    const struct {
        const char* what;
        std::function<void(const fs::path& font, const fs::path& folder)> make;
        const char* context;
    } changes[] = {
        {"the face file rewritten",
         [](const fs::path& f, const fs::path&) { std::ofstream(f) << "another face"; },
         "display A"},
        {"the face file replaced by one of the same size",
         [](const fs::path& f, const fs::path& folder) {
             std::ofstream(folder / "new.ttf") << "b face";
             fs::rename(folder / "new.ttf", f);
         },
         "display A"},
        {"the face file removed", [](const fs::path& f, const fs::path&) { fs::remove(f); },
         "display A"},
        {"a file stamped as missing put in place",
         [](const fs::path&, const fs::path& folder) { std::ofstream(folder / "not there"); },
         "display A"},
        {"the rendering settings", [](const fs::path&, const fs::path&) {}, "display B"},
        {"the language fontconfig prefers",
         [](const fs::path&, const fs::path&) { setenv("FC_LANG", "ja", 1); }, "display A"},
    };
    for (const auto& change : changes) {
        std::ofstream(font()) << "a face";
        fs::remove(folder() / "not there");
        unsetenv("FC_LANG");
        writeKept(contentsStampedBy({font(), folder() / "not there"}));
        ASSERT_TRUE(readAsStart().first.has_value()) << change.what;
        change.make(font(), folder());
        const auto [read, said] = readAsStart(change.context);
        EXPECT_FALSE(read.has_value()) << change.what;
        EXPECT_EQ(said, "") << change.what;
    }
}

// Each is said in one line that names the file.
void expectOddFileIgnored(const std::pair<std::optional<KeptContents>, std::string>& start,
                          const fs::path& file, const std::string& what) {
    EXPECT_FALSE(start.first.has_value()) << what;
    const std::string& said = start.second;
    EXPECT_NE(said.find(file.string()), std::string::npos) << what << ": " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << what << ": " << said;
}

// Cut anywhere, every count and size then reaches past the end.
TEST_F(KeptGlyphsTest, AFileCutShortAnywhereIsIgnored) {
    writeKept(contentsStampedBy({font()}));
    const std::string whole = keptBytes();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        replaceKept(whole.substr(0, length));
        expectOddFileIgnored(readAsStart(), kept(), "cut to " + std::to_string(length));
    }
}

void putNumber(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int byte = 0; byte < size; ++byte) {
        bytes[at + static_cast<std::size_t>(byte)] = static_cast<char>(value >> (8 * byte));
    }
}

// The fields found from the file's end: a file with no faces ends in their count, one whose
// last face has no glyphs in its glyph count, and one whose last glyph is the grey "7" (3 by 2
// pixels, a byte each) in its box, pixels last.
TEST_F(KeptGlyphsTest, CountsAndSizesPastTheFileAreIgnored) {
    KeptContents noFaces = contentsStampedBy({font()});
    noFaces.faces.clear();
    KeptContents noGlyphs = contentsStampedBy({font()});
    noGlyphs.faces.resize(1);
    noGlyphs.faces[0].glyphs.clear();
    KeptContents lastSeven = contentsStampedBy({font()});
    lastSeven.faces.resize(1);
    lastSeven.faces[0].glyphs.resize(1);
    constexpr std::size_t kSevenPixels = 6, kBoxToPixels = 8;  // width, height, xOff, yOff
    const struct {
        const char* what;
        const KeptContents& contents;
        std::size_t fromEnd;
        std::uint32_t value;
        int size;
    } damages[] = {
        {"a face count of 2^32 - 1", noFaces, 4, 0xFFFFFFFFU, 4},
        {"one face more than there are", noFaces, 4, 1, 4},
        {"a glyph count of 2^32 - 1", noGlyphs, 4, 0xFFFFFFFFU, 4},
        {"one glyph more than there are", noGlyphs, 4, 1, 4},
        {"a glyph 65535 pixels wide", lastSeven, kSevenPixels + kBoxToPixels, 0xFFFF, 2},
        {"a glyph a pixel wider than its image", lastSeven, kSevenPixels + kBoxToPixels, 4, 2},
        {"a glyph a pixel taller than its image", lastSeven, kSevenPixels + kBoxToPixels - 2, 3, 2},
    };
    for (const auto& damage : damages) {
        writeKept(damage.contents);
        ASSERT_TRUE(readAsStart().first.has_value()) << damage.what << ": the file as written";
        std::string bytes = keptBytes();
        putNumber(bytes, bytes.size() - damage.fromEnd, damage.value, damage.size);
        replaceKept(bytes);
        expectOddFileIgnored(readAsStart(), kept(), damage.what);
    }
    writeKept(noFaces);
    replaceKept(keptBytes() + "x");
    expectOddFileIgnored(readAsStart(), kept(), "a byte after the last face");
    // Whole, but a glyph no server need take in one request (300 by 300 in ARGB32, 352 KB).
    KeptContents huge = contentsStampedBy({font()});
    KeptGlyph& glyph = huge.faces[1].glyphs[0];
    glyph.width = glyph.height = 300;
    glyph.pixels.assign(std::size_t{300} * 300, 0xFF000000U);
    writeKept(huge);
    expectOddFileIgnored(readAsStart(), kept(), "a glyph larger than one request");
}

TEST_F(KeptGlyphsTest, AFileThatIsNotTheUsersOwnRegularFileIsIgnored) {
    writeKept(contentsStampedBy({font()}));
    const fs::path real = folder() / "real";
    fs::copy_file(kept(), real);
    const struct {
        const char* what;
        std::function<void(const fs::path& kept, const fs::path& real)> make;
    } files[] = {
        {"a symlink to a good file",
         [](const fs::path& k, const fs::path& r) {
             fs::remove(k);
             fs::create_symlink(r, k);
         }},
        {"a fifo",
         [](const fs::path& k, const fs::path&) {
             fs::remove(k);
             ASSERT_EQ(::mkfifo(k.c_str(), 0600), 0);
         }},
        {"a folder",
         [](const fs::path& k, const fs::path&) {
             fs::remove(k);
             fs::create_directory(k);
         }},
        {"17 MB",
         [](const fs::path& k, const fs::path&) { fs::resize_file(k, std::uintmax_t{17} << 20); }},
    };
    for (const auto& file : files) {
        fs::remove_all(kept());
        fs::copy_file(real, kept());
        file.make(kept(), real);
        expectOddFileIgnored(readAsStart(), kept(), file.what);
    }
}

TEST_F(KeptGlyphsTest, AnotherUsersFileIsIgnored) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
    writeKept(contentsStampedBy({font()}));
    ASSERT_EQ(::chown(kept().c_str(), 65534, 65534), 0);
    expectOddFileIgnored(readAsStart(), kept(), "another user's file");
}

// Written anew over a symlink planted where the file goes: the link is replaced, its target
// left alone.
TEST_F(KeptGlyphsTest, WritingReplacesAPlantedSymlinkWithoutFollowingIt) {
    const fs::path target = folder() / "target";
    std::ofstream(target) << "not to be touched";
    fs::create_directories(kept().parent_path());
    fs::create_symlink(target, kept());
    writeKept(contentsStampedBy({font()}));
    EXPECT_FALSE(fs::is_symlink(kept()));
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not to be touched");
    EXPECT_TRUE(readAsStart().first.has_value());
}

}  // namespace
}  // namespace tovik::desktop
