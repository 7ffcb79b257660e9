/*
 * Builds a whole PNG in memory from square ARGB pixels, without compressing them. encodePng turns
 * the pixels into RGBA rows, zlibStored wraps those rows in a zlib stream, and putChunk frames the
 * header, the image data and the end mark. Two checksums are involved: Adler-32 covers the raw
 * rows inside the stream, CRC-32 covers a chunk's type and data. PNG numbers and the Adler-32 go
 * out high byte first, but the block lengths inside the stream go out low byte first.
 */
#include "icon/png_file.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace tovik::x11 {
namespace {

// Works a byte at a time with the low bit first, hence the right shifts and the bit-reversed
// polynomial. The table is built once, on the first call. Empty input gives 0, because the start
// value and the final inversion cancel out.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFU;
    for (const std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

// a is 1 plus the sum of the bytes and b is the sum of the successive values of a. Reducing both
// at each step keeps them within 16 bits, so they pack into one word: the single byte 5 gives
// 0x00060006.
std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, std::string_view type,
              std::span<const std::uint8_t> data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so its start is taken after the
    // length is written.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32({out.data() + typeAt, out.size() - typeAt}));
}

// A zlib stream of stored deflate blocks.
std::vector<std::uint8_t> zlibStored(std::span<const std::uint8_t> raw) {
    constexpr std::size_t kMaxBlock = 0xFFFF;
    // The two bytes announce deflate with a 32 KB window; read as one big-endian number they must
    // be a multiple of 31, so neither can change alone.
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t at = 0;
    // The body runs at least once, so empty input still gets the final block a stream needs. 70000
    // bytes become blocks of 65535 and 4465, and only the second is marked last.
    do {
        const std::size_t length = std::min(kMaxBlock, raw.size() - at);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length & 0xFF));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        // A stored block repeats its length with all bits inverted: 4465 is 0x1171, written as 71
        // 11 and then 8E EE.
        out.push_back(static_cast<std::uint8_t>(~length & 0xFF));
        out.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    putBigEndian(out, adler32(raw));
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodePng(int size, std::span<const Argb> pixels) {
    std::vector<std::uint8_t> raw;
    // Each row takes one filter byte and four bytes a pixel, so size 16 needs 16 * 65 = 1040
    // bytes.
    raw.reserve(static_cast<std::size_t>(size) * (4 * static_cast<std::size_t>(size) + 1));
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < size; ++x) {
            const Argb p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                  static_cast<std::size_t>(x)];
            // Moves alpha from the front to the back, as PNG's RGBA order needs: 0x80112233
            // becomes 11 22 33 80.
            for (const int shift : {16, 8, 0, 24})
                raw.push_back(static_cast<std::uint8_t>(p >> shift));
        }
    }
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(size));
    putBigEndian(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlibStored(raw));
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace tovik::x11
