// The glyph caches' shared part with a cache that makes boxes from a table: a face per font
// (its face name, size, weight and charset), each glyph made once per face, and the text's
// advance and ink from its glyphs' boxes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/linux/glyph_faces.hpp"

namespace tovik::desktop {
namespace {

struct TableGlyph {
    GlyphBox box;
};

// Its glyphs are GlyphFaces' to keep.
struct TableFace {
    std::map<char32_t, TableGlyph> glyphs;  // cppcheck-suppress unusedStructMember
};

// Boxes like a face's: a capital on the baseline, a descender, a glyph reaching left past
// its pen, a space with no ink, a letter decoded from two bytes.
const std::map<char32_t, GlyphBox> kBoxes{
    {U'A', {1, 10, 8, 10, 10}}, {U'g', {0, 6, 7, 9, 8}}, {U'j', {-2, 7, 4, 10, 4}},
    {U' ', {0, 0, 0, 0, 5}},    {U'é', {1, 8, 6, 8, 7}},
};

class TableCache final : public GlyphFaces<TableCache, TableFace, TableGlyph> {
public:
    TableCache() = default;
    ~TableCache() = default;
    TableCache(const TableCache&) = delete;
    TableCache& operator=(const TableCache&) = delete;

    int facesMade = 0;
    std::vector<char32_t> glyphsMade;

private:
    friend GlyphFaces;

    TableFace makeFace(const FontSpec&) {
        ++facesMade;
        return {};
    }
    TableGlyph makeGlyph(TableFace&, char32_t character) {
        glyphsMade.push_back(character);
        return {kBoxes.at(character)};
    }
    static GlyphBox boxOf(const TableGlyph& glyph) { return glyph.box; }
};

constexpr FontSpec kFont{"Arial", 16, false, 0};

TEST(GlyphFaces, InkAndAdvanceFromTheGlyphsBoxes) {
    TableCache cache;
    struct Case {
        const char* text = "";
        TextInk ink;
        int advance = 0;
    };
    const Case cases[] = {
        {"A", {1, 9, 10, 0}, 10},
        {" A", {6, 14, 10, 0}, 15},  // the space moves the pen and leaves no ink
        {"gj", {0, 10, 7, 3}, 12},
        {"jA", {-2, 13, 10, 3}, 14},
        {"Aé", {1, 17, 10, 0}, 17},
        {"  ", {}, 10},
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cache.ink(c.text, kFont), c.ink) << c.text;
        EXPECT_EQ(cache.advance(c.text, kFont), c.advance) << c.text;
    }
}

TEST(GlyphFaces, AFacePerFontAndEachGlyphMadeOncePerFace) {
    TableCache cache;
    cache.advance("AgA", kFont);
    cache.ink("gA", kFont);
    EXPECT_EQ(cache.facesMade, 1);
    EXPECT_EQ(cache.glyphsMade, (std::vector<char32_t>{U'A', U'g'}));

    const FontSpec others[] = {{"Tahoma", 16, false, 0},
                               {"Arial", 17, false, 0},
                               {"Arial", 16, true, 0},
                               {"Arial", 16, false, 134}};
    for (const FontSpec& font : others) {
        cache.glyphsMade.clear();
        cache.advance("A", font);
        EXPECT_EQ(cache.glyphsMade, std::vector<char32_t>{U'A'})
            << font.face << " " << font.pixelSize << " " << font.bold << " " << int{font.charset};
    }
    EXPECT_EQ(cache.facesMade, 5);
    cache.glyphsMade.clear();
    cache.ink("A", {"Arial", 16, true, 0});
    EXPECT_TRUE(cache.glyphsMade.empty()) << "a font asked for before keeps its face";
    EXPECT_EQ(cache.facesMade, 5);
}

}  // namespace
}  // namespace tovik::desktop
