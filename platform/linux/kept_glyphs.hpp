// The captions' glyphs kept from one start to the next: for each caption font, its em-box
// ascent and how its glyphs are stored, and for each character drawn its glyph's index, box,
// advance and image, exactly as the X server was given them. A start that finds them all needs
// no font opened, no FreeType face and no character set: it uploads the images and lays the
// captions out from the boxes. The file lies beside the face matches in the user's cache and
// holds only while every stamp in it does (fontconfig's files, the face files, the libraries
// that drew the glyphs, this program) and the environment and display settings are as written.
// It is outside input: whatever is odd about it is no file, said in one line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovik::desktop {

struct KeptGlyph {
    char32_t character = 0;
    std::uint32_t index = 0;  // in the face
    // As Render's glyph info: the image's origin left of and above the pen, its size, and the
    // pen's advance.
    std::int16_t x = 0, y = 0;
    std::uint16_t width = 0, height = 0;
    std::int16_t xOff = 0, yOff = 0;
    // Premultiplied ARGB, row by row; a grey face's keep only their alpha.
    std::vector<std::uint32_t> pixels;
    friend bool operator==(const KeptGlyph&, const KeptGlyph&) = default;
};

struct KeptFace {
    std::string name;  // the caption font's face, as the design names it
    int pixelSize = 0;
    bool bold = false;
    std::uint8_t charset = 0;
    int emAscent = 0;
    bool subpixel = false;  // stored as ARGB32, else as A8
    std::vector<KeptGlyph> glyphs;
    friend bool operator==(const KeptFace&, const KeptFace&) = default;

    [[nodiscard]] bool isFor(const KeptFace& other) const {
        return name == other.name && pixelSize == other.pixelSize && bold == other.bold &&
               charset == other.charset;
    }
};

struct KeptContents {
    std::vector<std::string> stamps;  // as stampOf writes them
    std::vector<KeptFace> faces;
};

class KeptGlyphs {
public:
    // name: the file's in the cache folder; context: the display's settings that rendering
    // depends on. Without a cache folder nothing is kept.
    KeptGlyphs(const std::string& name, const std::string& context);

    // What the file holds, where it holds.
    [[nodiscard]] std::optional<KeptContents> read() const;

    // Replaces the file with contents.
    void write(const KeptContents& contents) const;

    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string header_;
};

}  // namespace tovik::desktop
