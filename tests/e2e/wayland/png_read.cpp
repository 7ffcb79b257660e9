/*
 * Turns a PNG screenshot into rows of RGB pixels without an inflate library. decodePng walks the
 * chunks, takes the size and format from IHDR and joins the IDAT data into one zlib stream;
 * inflateStored then unwraps the stream, and unfilter restores the bytes in place before the
 * pixels are copied out. The data size is checked against the header between those two steps,
 * because unfilter and the pixel copy index the buffer without checks of their own. Input the code
 * rejects ends in std::runtime_error. CRCs and the Adler-32 sum are not verified.
 */
#include "png_read.hpp"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace tovik::testing {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (at + 4 > bytes.size()) throw std::runtime_error("PNG: cut short");
    return static_cast<std::uint32_t>(bytes[at]) << 24 |
           static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

// The zlib stream's data, from stored blocks only: what grim writes at level 0.
std::vector<std::uint8_t> inflateStored(std::span<const std::uint8_t> z) {
    // The low four bits name the method, 8 for deflate, and the two bytes read as one big-endian
    // number must divide by 31: 0x78 0x01 is 30721, which is 31 * 991.
    if (z.size() < 2 || (z[0] & 0x0F) != 8 || ((z[0] << 8) | z[1]) % 31 != 0) {
        throw std::runtime_error("PNG: not a zlib stream");
    }
    std::vector<std::uint8_t> out;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > z.size()) throw std::runtime_error("PNG: image data cut short");
        // A stored block's data starts on a byte boundary and ends on one, so each block header
        // here can be read from a whole byte: bit 0 marks the last block, bits 1 and 2 give the
        // type, 0 for stored.
        last = (z[at] & 1) != 0;
        if (((z[at] >> 1) & 3) != 0) {
            throw std::runtime_error(
                "PNG: compressed image data (take the screenshot with grim -l 0)");
        }
        const std::size_t length = z[at + 1] | (z[at + 2] << 8);
        const std::size_t check = z[at + 3] | (z[at + 4] << 8);
        // The length is followed by its complement: 14 is stored as 0x000E, then 0xFFF1. Sixteen
        // bits hold at most 65535, so a larger image spans several blocks.
        if ((length ^ 0xFFFF) != check) throw std::runtime_error("PNG: a broken stored block");
        at += 5;
        if (at + length > z.size()) throw std::runtime_error("PNG: image data cut short");
        out.insert(out.end(), z.begin() + static_cast<std::ptrdiff_t>(at),
                   z.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    return out;
}

// Picks the neighbour nearest to a + b - c; ties go to a, then b, as the format demands. With
// a=70, b=40, c=10 the estimate is 100, the distances are 30, 60 and 90, and a wins.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes each row's filter in place; rows keep their filter byte in front.
void unfilter(std::vector<std::uint8_t>& data, std::size_t rowBytes, std::size_t rows,
              std::size_t pixelBytes) {
    for (std::size_t y = 0; y < rows; ++y) {
        std::uint8_t* row = data.data() + y * (rowBytes + 1) + 1;
        const std::uint8_t* above = y > 0 ? row - (rowBytes + 1) : nullptr;
        const int filter = row[-1];
        // Left to right and top to bottom matters: a, b and c must already be restored bytes. They
        // are the same channel of the pixel to the left, above, and above left, and count as 0
        // outside the image.
        for (std::size_t x = 0; x < rowBytes; ++x) {
            const int a = x >= pixelBytes ? row[x - pixelBytes] : 0;
            const int b = above != nullptr ? above[x] : 0;
            const int c = above != nullptr && x >= pixelBytes ? above[x - pixelBytes] : 0;
            int predicted = 0;
            switch (filter) {
                case 0: break;
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: predicted = paeth(a, b, c); break;
                default: throw std::runtime_error("PNG: unknown row filter");
            }
            // The sum wraps modulo 256, as the filters require; the average above is taken in int,
            // so a + b does not wrap.
            row[x] = static_cast<std::uint8_t>(row[x] + predicted);
        }
    }
}

}  // namespace

ScreenImage decodePng(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        throw std::runtime_error("PNG: no PNG signature");
    }
    std::uint32_t width = 0, height = 0;
    std::size_t pixelBytes = 0;
    std::vector<std::uint8_t> z;
    for (std::size_t at = kSignature.size(); at + 8 <= bytes.size();) {
        const std::uint32_t length = bigEndian(bytes, at);
        const std::span<const std::uint8_t> type = bytes.subspan(at + 4, 4);
        const std::size_t data = at + 8;
        if (data + length + 4 > bytes.size()) throw std::runtime_error("PNG: a chunk cut short");
        const auto is = [&](const char* name) {
            return std::equal(type.begin(), type.end(), name);
        };
        if (is("IHDR")) {
            width = bigEndian(bytes, data);
            height = bigEndian(bytes, data + 4);
            const std::uint8_t depth = bytes[data + 8], colour = bytes[data + 9];
            if (depth != 8 || (colour != 2 && colour != 6) || bytes[data + 12] != 0) {
                throw std::runtime_error("PNG: not 8-bit RGB or RGBA, or interlaced");
            }
            pixelBytes = colour == 2 ? 3 : 4;
        } else if (is("IDAT")) {
            // The zlib stream may be split between IDAT chunks at any byte, so it is joined before
            // it is read.
            z.insert(z.end(), bytes.begin() + static_cast<std::ptrdiff_t>(data),
                     bytes.begin() + static_cast<std::ptrdiff_t>(data + length));
        } else if (is("IEND")) {
            break;
        }
        at = data + length + 4;  // past the CRC
    }
    // pixelBytes leaves 0 only when an accepted IHDR was read.
    if (pixelBytes == 0) throw std::runtime_error("PNG: no header");
    std::vector<std::uint8_t> raw = inflateStored(z);
    const std::size_t rowBytes = width * pixelBytes;
    // Each row has one filter byte in front: 2x2 RGB needs (6 + 1) * 2 = 14 bytes.
    if (raw.size() != (rowBytes + 1) * height)
        throw std::runtime_error("PNG: wrong amount of data");
    unfilter(raw, rowBytes, height, pixelBytes);
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = raw.data() + y * (rowBytes + 1) + 1;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t* p = row + x * pixelBytes;
            pixels.push_back({p[0], p[1], p[2]});
        }
    }
    return {static_cast<int>(width), static_cast<int>(height), std::move(pixels)};
}

ScreenImage readPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return decodePng(bytes);
}

}  // namespace tovik::testing
