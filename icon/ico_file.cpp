/*
 * Turns square pixel images into the bytes of an .ico file. encodeIco encodes every image first,
 * because the directory that precedes them must give each one's length and offset; it then writes
 * the directory and appends the images in the same order. encodeImage and the directory both ask
 * iconPalette for the palette, so the colours written and the count declared agree. Numbers go
 * through Bytes, low byte first whatever the machine's own order.
 */
#include "icon/ico_file.hpp"

#include <limits>

namespace tovik {
namespace {

// The sixteen colours every display has.
constexpr std::array<std::uint32_t, 16> kPalette16{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// The sixteen, a 6 x 6 x 6 colour cube and a ramp of greys between its steps.
std::array<std::uint32_t, 256> makePalette256() {
    std::array<std::uint32_t, 256> p{};
    std::size_t n = 0;
    for (const std::uint32_t c : kPalette16) p[n++] = c;
    for (std::uint32_t r = 0; r < 6; ++r) {
        for (std::uint32_t g = 0; g < 6; ++g) {
            for (std::uint32_t b = 0; b < 6; ++b) p[n++] = (r * 51) << 16 | (g * 51) << 8 | b * 51;
        }
    }
    // The sixteen and the cube's 216 leave 24 places, filled by the greys 8, 18 and so on up to
    // 238.
    for (std::uint32_t v = 8; n < p.size(); v += 10) p[n++] = v << 16 | v << 8 | v;
    return p;
}

// Lives as long as the program, like kPalette16, so the spans iconPalette returns stay valid.
const std::array<std::uint32_t, 256> kPalette256 = makePalette256();

constexpr Argb kOpaqueFrom = 0x80;  // alpha at and above which a palettised pixel is drawn

int channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// Least squared distance over red, green and blue; alpha is ignored. A tie keeps the lowest index,
// so pure red gives 9, not its repeat in the cube at 196.
std::uint8_t nearest(std::span<const std::uint32_t> palette, Argb pixel) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        int d = 0;
        for (const int shift : {16, 8, 0}) {
            const int delta = channel(palette[i], shift) - channel(pixel, shift);
            d += delta * delta;
        }
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return static_cast<std::uint8_t>(best);
}

// Keeps a reference, so the vector must outlive it. u8 drops all but the low eight bits, which
// lets the wider writers just shift.
class Bytes {
public:
    explicit Bytes(std::vector<std::uint8_t>& out) : out_(out) {}
    void u8(std::uint32_t v) { out_.push_back(static_cast<std::uint8_t>(v)); }
    void u16(std::uint32_t v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(std::uint32_t v) {
        u16(v);
        u16(v >> 16);
    }

private:
    std::vector<std::uint8_t>& out_;
};

// Bitmap rows are stored bottom-up, each padded to whole 32-bit words.
std::size_t rowBytes(int size, int bitsPerPixel) {
    // A row of 24 pixels at 4 bits is 96 bits, or 12 bytes; its mask row of 24 bits is padded to 4
    // bytes.
    return static_cast<std::size_t>((size * bitsPerPixel + 31) / 32 * 4);
}

// Decides both the palette index and the mask bit, so the two cannot disagree about a pixel.
bool opaque(Argb pixel) { return (pixel >> 24) >= kOpaqueFrom; }

// One image: its header, palette, colour rows and mask rows, as the icon directory points at.
std::vector<std::uint8_t> encodeImage(const IconImage& image) {
    const int size = image.format.size;
    const int bits = image.format.bitsPerPixel;
    const std::span<const std::uint32_t> palette = iconPalette(bits);
    const std::size_t colourRow = rowBytes(size, bits);
    const std::size_t maskRow = rowBytes(size, 1);

    std::vector<std::uint8_t> out;
    Bytes b(out);
    b.u32(40);  // BITMAPINFOHEADER
    b.u32(static_cast<std::uint32_t>(size));
    b.u32(static_cast<std::uint32_t>(size * 2));  // the colour rows and the mask rows
    b.u16(1);
    b.u16(static_cast<std::uint32_t>(bits));
    b.u32(0);  // uncompressed
    b.u32(static_cast<std::uint32_t>((colourRow + maskRow) * static_cast<std::size_t>(size)));
    b.u32(0);
    b.u32(0);
    b.u32(0);
    b.u32(0);
    for (const std::uint32_t c : palette) b.u32(c);  // 0x00RRGGBB is RGBQUAD's byte order

    // image.pixels runs top to bottom and must hold size x size entries, so the last row is read
    // first.
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colourRow);
        for (int x = 0; x < size; ++x) {
            const Argb p = image.pixels[static_cast<std::size_t>(y) * size + x];
            if (bits == 32) {
                // Low byte first: blue, green, red, then alpha.
                for (int k = 0; k < 4; ++k)
                    row[x * 4 + k] = static_cast<std::uint8_t>(p >> (8 * k));
                continue;
            }
            // Index 0 is black in both palettes, which leaves the background unchanged where the
            // mask lets it through.
            const std::uint8_t index = opaque(p) ? nearest(palette, p) : 0;
            if (bits == 8) {
                row[x] = index;
            } else {
                // Two pixels share a byte, the left one in the high half: indices 9 and 12 make
                // 0x9C.
                row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // Written at 32 bits too. A set bit means transparent, leftmost pixel in the top bit: x = 10
    // sets 0x20 in byte 1.
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow);
        for (int x = 0; x < size; ++x) {
            if (!opaque(image.pixels[static_cast<std::size_t>(y) * size + x])) {
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

std::span<const std::uint32_t> iconPalette(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 4: return kPalette16;
        case 8: return kPalette256;
        // Empty at 32 bits, so no palette is written.
        default: return {};
    }
}

std::vector<std::uint8_t> encodeIco(std::span<const IconImage> images) {
    constexpr std::uint32_t kDirectoryBytes = 6, kEntryBytes = 16;
    std::vector<std::vector<std::uint8_t>> encoded;
    for (const IconImage& image : images) encoded.push_back(encodeImage(image));

    std::vector<std::uint8_t> out;
    Bytes b(out);
    b.u16(0);
    b.u16(1);  // an icon, not a cursor
    b.u16(static_cast<std::uint32_t>(images.size()));
    // Images start right after the directory: with 13 of them, the first is at 6 + 16 * 13 = 214.
    auto offset = static_cast<std::uint32_t>(kDirectoryBytes + kEntryBytes * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconFormat f = images[i].format;
        b.u8(static_cast<std::uint32_t>(f.size % 256));  // 0 stands for 256
        b.u8(static_cast<std::uint32_t>(f.size % 256));
        b.u8(static_cast<std::uint32_t>(iconPalette(f.bitsPerPixel).size() % 256));
        b.u8(0);
        b.u16(1);
        b.u16(static_cast<std::uint32_t>(f.bitsPerPixel));
        b.u32(static_cast<std::uint32_t>(encoded[i].size()));
        b.u32(offset);
        offset += static_cast<std::uint32_t>(encoded[i].size());
    }
    for (const auto& e : encoded) out.insert(out.end(), e.begin(), e.end());
    return out;
}

}  // namespace tovik
