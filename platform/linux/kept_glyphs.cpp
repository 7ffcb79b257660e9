/*
 * Stores rendered glyphs in one binary file and gives them back only when the whole file fits the
 * present. The layout is the header, the counted stamps, then the counted faces, each with its
 * counted glyphs; write and read walk it in the same order, so a field changed in one must change
 * in the other. Reader remembers its first failure, which lets read run through several fields
 * before it checks. A header or stamp that no longer matches ends the read quietly, while damage
 * is told on stderr.
 */
#include "platform/linux/kept_glyphs.hpp"

#include <string_view>

#include "platform/linux/font_cache_file.hpp"
#include "platform/linux/font_stamps.hpp"

namespace tovik::desktop {
namespace {

// Part of the header that read compares whole: a new text here makes files with the old one be
// passed over, as a change of the layout needs.
constexpr const char* kFormat = "tovik kept glyphs 1";
// Bounds far beyond the keypad's needs (six fonts of some sixty glyphs, 90 KB in all at 96 dpi);
// whatever passes them is not a file this program wrote.
constexpr std::size_t kLargestFile = std::size_t{16} << 20;
// The counts are checked against these before anything is resized, so a damaged count cannot ask
// for a huge allocation.
constexpr std::uint32_t kMostStamps = 4096;
constexpr std::uint32_t kMostFaces = 256;
constexpr std::uint32_t kMostGlyphs = 65536;
constexpr std::uint16_t kLargestSide = 1024;
// One glyph's image goes to the server in one request: below the smallest request size a
// server may refuse (256 KB without BIG-REQUESTS). The largest caption at the largest DPI is
// some 200 pixels square, 160 KB in ARGB32.
constexpr std::size_t kLargestImage = std::size_t{240} * 1024;
constexpr char32_t kLastCharacter = 0x10FFFF;

// Little-endian numbers and length-prefixed texts.
class Writer {
public:
    void number(std::uint32_t value, int bytes) {
        // Lowest byte first: 0x0102 in two bytes is written as 02 01.
        for (int byte = 0; byte < bytes; ++byte) out_ += static_cast<char>(value >> (8 * byte));
    }
    void text(const std::string& value) {
        number(static_cast<std::uint32_t>(value.size()), 4);
        out_ += value;
    }
    [[nodiscard]] const std::string& out() const { return out_; }

private:
    std::string out_;
};

// Every read bounds-checked: past the end, the reader fails and gives zeros from then on.
class Reader {
public:
    // Only a view is held, so the string read from must outlive the reader.
    explicit Reader(std::string_view in) : in_(in) {}
    std::uint32_t number(int bytes) {
        if (!take(static_cast<std::size_t>(bytes))) return 0;
        std::uint32_t value = 0;
        // Starts at the last byte taken, the highest, so that 02 01 becomes 0x0102 again.
        for (int byte = bytes - 1; byte >= 0; --byte) {
            value =
                (value << 8) | static_cast<unsigned char>(taken_[static_cast<std::size_t>(byte)]);
        }
        return value;
    }
    std::int16_t signedShort() { return static_cast<std::int16_t>(number(2)); }
    std::string text() { return take(number(4)) ? std::string(taken_) : std::string(); }
    bool take(std::size_t size) {
        // The size is compared with what is left before anything is cut off, and one failure makes
        // every later take fail, even one of size 0.
        if (failed_ || size > in_.size()) {
            failed_ = true;
            taken_ = {};
            return false;
        }
        taken_ = in_.substr(0, size);
        in_.remove_prefix(size);
        return true;
    }
    void fail() { failed_ = true; }
    [[nodiscard]] std::string_view taken() const { return taken_; }
    [[nodiscard]] bool failed() const { return failed_; }
    // False after a failure as well as with bytes left over, so one test at the end finds both.
    [[nodiscard]] bool atEnd() const { return !failed_ && in_.empty(); }

private:
    std::string_view in_;
    std::string_view taken_;
    bool failed_ = false;
};

void writeGlyph(Writer& out, const KeptGlyph& glyph, bool subpixel) {
    out.number(glyph.character, 4);
    out.number(glyph.index, 4);
    // Signed values travel as their 16-bit pattern: -3 is written as 0xFFFD, and signedShort makes
    // it -3 again.
    out.number(static_cast<std::uint16_t>(glyph.x), 2);
    out.number(static_cast<std::uint16_t>(glyph.y), 2);
    out.number(glyph.width, 2);
    out.number(glyph.height, 2);
    out.number(static_cast<std::uint16_t>(glyph.xOff), 2);
    out.number(static_cast<std::uint16_t>(glyph.yOff), 2);
    // No pixel count is written: readGlyph works it out as width times height, so pixels must hold
    // exactly that many.
    for (const std::uint32_t pixel : glyph.pixels) {
        if (subpixel) {
            out.number(pixel, 4);
        } else {
            // Alpha is the top byte, the only one a grey glyph needs; greyPixel rebuilds the other
            // three from it.
            out.number(pixel >> 24, 1);
        }
    }
}

// A grey glyph's alpha stands for white ink of that coverage, premultiplied.
std::uint32_t greyPixel(std::uint32_t alpha) { return alpha * 0x01010101U; }

bool readGlyph(Reader& in, KeptGlyph& glyph, bool subpixel) {
    glyph.character = in.number(4);
    glyph.index = in.number(4);
    glyph.x = in.signedShort();
    glyph.y = in.signedShort();
    glyph.width = static_cast<std::uint16_t>(in.number(2));
    glyph.height = static_cast<std::uint16_t>(in.number(2));
    glyph.xOff = in.signedShort();
    glyph.yOff = in.signedShort();
    if (in.failed() || glyph.character > kLastCharacter || glyph.width > kLargestSide ||
        glyph.height > kLargestSide) {
        return false;
    }
    const std::size_t count = std::size_t{glyph.width} * glyph.height;
    const std::size_t bytes = count * (subpixel ? 4 : 1);
    // Each side may pass its own limit and the image still be too large: 1024 by 1024 grey is
    // 1048576 bytes, over the 245760 allowed. A 200 by 200 ARGB image takes 160000 and passes.
    if (bytes > kLargestImage || !in.take(bytes)) return false;
    const std::string_view image = in.taken();
    glyph.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!subpixel) {
            // An alpha of 0x80 becomes 0x80808080.
            glyph.pixels[i] = greyPixel(static_cast<unsigned char>(image[i]));
            continue;
        }
        std::uint32_t pixel = 0;
        for (std::size_t byte = 4; byte-- > 0;) {
            pixel = (pixel << 8) | static_cast<unsigned char>(image[i * 4 + byte]);
        }
        glyph.pixels[i] = pixel;
    }
    return true;
}

bool readFace(Reader& in, KeptFace& face) {
    face.name = in.text();
    face.pixelSize = static_cast<int>(in.number(4));
    face.bold = in.number(1) != 0;
    face.charset = static_cast<std::uint8_t>(in.number(1));
    face.emAscent = static_cast<int>(in.number(4));
    face.subpixel = in.number(1) != 0;
    const std::uint32_t glyphs = in.number(4);
    // A failed reader gives a count of 0, so failed() has to be asked as well as the limit.
    if (in.failed() || glyphs > kMostGlyphs) return false;
    face.glyphs.resize(glyphs);
    for (KeptGlyph& glyph : face.glyphs) {
        if (!readGlyph(in, glyph, face.subpixel)) return false;
    }
    return true;
}

}  // namespace

KeptGlyphs::KeptGlyphs(const std::string& name, const std::string& context)
    : header_(settingsHeader(kFormat, context)) {
    // Without a cache folder path_ stays empty, which makes both read and write return at once.
    const std::string folder = cacheFolder();
    if (!folder.empty()) path_ = folder + "/tovik/" + name;
}

std::optional<KeptContents> KeptGlyphs::read() const {
    if (path_.empty()) return std::nullopt;
    const std::optional<std::string> file = readCacheFile(path_, kLargestFile);
    if (!file) return std::nullopt;
    Reader in(*file);
    // Written for other settings, or by another version: no news, a file to write anew.
    if (in.text() != header_ && !in.failed()) return std::nullopt;
    // A header cut short also gets here: the reader has failed, the counts below read as 0, and
    // the atEnd test reports the damage.
    KeptContents contents;
    const std::uint32_t stamps = in.number(4);
    if (stamps > kMostStamps) in.fail();
    for (std::uint32_t i = 0; i < stamps && !in.failed(); ++i) {
        contents.stamps.push_back(in.text());
        // failed() is asked first because a text cut short comes back empty and would otherwise
        // pass for an outdated stamp, ending the read without a word. Stamps come before the
        // faces, so an outdated file costs no decoding of images.
        if (!in.failed() && !stampHolds(contents.stamps.back())) return std::nullopt;
    }
    const std::uint32_t faces = in.number(4);
    if (faces > kMostFaces) in.fail();
    contents.faces.resize(in.failed() ? 0 : faces);
    for (KeptFace& face : contents.faces) {
        if (!readFace(in, face)) in.fail();
        if (in.failed()) break;
    }
    // Bytes left after the last face count as damage too.
    if (!in.atEnd()) {
        tellAboutCacheFile("ignoring", path_, "it is damaged (a count or size beyond its end)");
        return std::nullopt;
    }
    return contents;
}

void KeptGlyphs::write(const KeptContents& contents) const {
    if (path_.empty()) return;
    Writer out;
    out.text(header_);
    out.number(static_cast<std::uint32_t>(contents.stamps.size()), 4);
    for (const std::string& stamp : contents.stamps) out.text(stamp);
    out.number(static_cast<std::uint32_t>(contents.faces.size()), 4);
    for (const KeptFace& face : contents.faces) {
        out.text(face.name);
        out.number(static_cast<std::uint32_t>(face.pixelSize), 4);
        out.number(face.bold ? 1 : 0, 1);
        out.number(face.charset, 1);
        out.number(static_cast<std::uint32_t>(face.emAscent), 4);
        out.number(face.subpixel ? 1 : 0, 1);
        out.number(static_cast<std::uint32_t>(face.glyphs.size()), 4);
        for (const KeptGlyph& glyph : face.glyphs) writeGlyph(out, glyph, face.subpixel);
    }
    // The file is built whole in memory and handed over in one call.
    writeCacheFile(path_, out.out());
}

}  // namespace tovik::desktop
