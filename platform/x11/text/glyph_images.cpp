/*
 * Draws a batch of glyphs side by side into an off-screen pixmap, reads the pixmap back in a
 * single image, and cuts that into one pixel block per glyph. The same cell list steers both the
 * drawing and the cutting, so the glyphs, cells and resulting images share one index. GlyphUpload
 * then turns such images into the byte layout Render takes: add appends to parallel arrays, and
 * send splits them into requests. The glyph set passed to send must have the format chosen by the
 * subpixel flag, A8 or ARGB32.
 */
#include "platform/x11/text/glyph_images.hpp"

#include <algorithm>
#include <stdexcept>

namespace tovik::x11 {
namespace {

constexpr int kCanvasWidth = 1024;
// Well below the smallest request size a server may impose (256 KB without BIG-REQUESTS).
constexpr std::size_t kRequestBytes = std::size_t{64} * 1024;

struct Cell {
    int x = 0, y = 0;
};

// Returns alpha in the top byte whatever the image's byte order. The steps of four bytes hold only
// for 32 bits per pixel, which captureGlyphs checks first. Without the cast, a top byte of 0x80 or
// more would be shifted into the sign bit of an int.
std::uint32_t pixelAt(const XImage& image, int x, int y) {
    const auto* p = reinterpret_cast<const unsigned char*>(image.data) +
                    static_cast<std::ptrdiff_t>(y) * image.bytes_per_line +
                    static_cast<std::ptrdiff_t>(x) * 4;
    if (image.byte_order == LSBFirst) {
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    return p[3] | (p[2] << 8) | (p[1] << 16) | (static_cast<std::uint32_t>(p[0]) << 24);
}

// White ink premultiplied by grey coverage has all four bytes equal, as in 0x80808080. Coverage
// that differs by channel, as in 0x80804020, makes the pixel coloured.
bool isColoured(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    return ((pixel >> 16) & 0xFF) != alpha || ((pixel >> 8) & 0xFF) != alpha ||
           (pixel & 0xFF) != alpha;
}

}  // namespace

std::vector<GlyphImage> captureGlyphs(Display* display, const std::vector<PendingGlyph>& glyphs) {
    std::vector<Cell> cells;
    // Width and height start at 1 because X refuses a pixmap of size zero, which an empty list or
    // blank glyphs alone would ask for.
    int x = 0, y = 0, rowHeight = 0, width = 1, height = 1;
    for (const PendingGlyph& glyph : glyphs) {
        const int w = glyph.metrics.width, h = glyph.metrics.height;
        // With 1000 pixels used, a glyph 30 wide would reach 1030, so it starts a new row. The
        // test x > 0 lets a glyph wider than the canvas stay at the start of its row, and width
        // grows to hold it.
        if (x > 0 && x + w > kCanvasWidth) {
            y += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        cells.push_back({x, y});
        x += w;
        rowHeight = std::max(rowHeight, h);
        width = std::max(width, x);
        height = std::max(height, y + rowHeight);
    }

    const Pixmap pixmap =
        XCreatePixmap(display, DefaultRootWindow(display), static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 32);
    const Picture canvas = XRenderCreatePicture(
        display, pixmap, XRenderFindStandardFormat(display, PictStandardARGB32), 0, nullptr);
    const XRenderColor nothing{0, 0, 0, 0};
    const XRenderColor white{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    // A new pixmap's contents are undefined, so it is cleared before anything is blended over it.
    XRenderFillRectangle(display, PictOpSrc, canvas, &nothing, 0, 0, static_cast<unsigned>(width),
                         static_cast<unsigned>(height));
    const Picture ink = XRenderCreateSolidFill(display, &white);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const PendingGlyph& glyph = glyphs[i];
        // A blank glyph, such as a space, keeps its cell and later gets an empty image, so the
        // indices stay aligned.
        if (glyph.metrics.width == 0 || glyph.metrics.height == 0) continue;
        // The pen is offset by the metrics so that the ink's top left corner lands on the cell's
        // corner.
        XftGlyphRender(display, PictOpOver, ink, glyph.font, canvas, 0, 0,
                       cells[i].x + glyph.metrics.x, cells[i].y + glyph.metrics.y, &glyph.index, 1);
    }
    XImage* image = XGetImage(display, pixmap, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // The server's resources are freed before the reply is checked, so the throw below leaves none
    // behind.
    XRenderFreePicture(display, ink);
    XRenderFreePicture(display, canvas);
    XFreePixmap(display, pixmap);
    if (image == nullptr || image->bits_per_pixel != 32) {
        if (image != nullptr) XDestroyImage(image);
        throw std::runtime_error("the X server did not give back the captions' glyphs");
    }

    std::vector<GlyphImage> images;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        GlyphImage captured;
        captured.width = glyphs[i].metrics.width;
        captured.height = glyphs[i].metrics.height;
        for (int row = 0; row < captured.height; ++row) {
            for (int column = 0; column < captured.width; ++column) {
                const std::uint32_t pixel = pixelAt(*image, cells[i].x + column, cells[i].y + row);
                captured.coloured = captured.coloured || isColoured(pixel);
                captured.pixels.push_back(pixel);
            }
        }
        images.push_back(std::move(captured));
    }
    XDestroyImage(image);
    return images;
}

GlyphUpload::GlyphUpload(bool subpixel, int serverByteOrder)
    : subpixel_(subpixel), byteOrder_(serverByteOrder) {}

// Render wants each row of an A8 glyph padded to four bytes, ARGB32 pixels in the server's
// byte order.
void GlyphUpload::add(unsigned id, const XGlyphInfo& metrics, const GlyphImage& image) {
    ids_.push_back(id);
    metrics_.push_back(metrics);
    const auto width = static_cast<std::size_t>(image.width);
    // For a width of 5, a grey row takes 8 bytes and a subpixel row 20. The resize below zeroes
    // the padding.
    const std::size_t stride = subpixel_ ? width * 4 : (width + 3) & ~std::size_t{3};
    std::size_t at = data_.size();
    data_.resize(at + stride * static_cast<std::size_t>(image.height), 0);
    for (std::size_t row = 0; row < static_cast<std::size_t>(image.height); ++row, at += stride) {
        for (std::size_t column = 0; column < width; ++column) {
            const std::uint32_t pixel = image.pixels[row * width + column];
            if (!subpixel_) {
                data_[at + column] = static_cast<char>(pixel >> 24);
                continue;
            }
            for (std::size_t byte = 0; byte < 4; ++byte) {
                const std::size_t shift = byteOrder_ == LSBFirst ? byte * 8 : (3 - byte) * 8;
                data_[at + column * 4 + byte] = static_cast<char>((pixel >> shift) & 0xFF);
            }
        }
    }
    ends_.push_back(data_.size());
}

void GlyphUpload::send(Display* display, GlyphSet set) const {
    std::size_t first = 0, dataStart = 0;
    while (first < ids_.size()) {
        // The first glyph is taken whatever its size, so one above the limit goes alone and the
        // loop still advances. With ends at 40000, 60000 and 70000, the first request carries two
        // glyphs in 60000 bytes, the second one glyph in 10000.
        std::size_t last = first + 1;
        while (last < ids_.size() && ends_[last] - dataStart <= kRequestBytes) ++last;
        XRenderAddGlyphs(display, set, &ids_[first], &metrics_[first],
                         static_cast<int>(last - first), data_.data() + dataStart,
                         static_cast<int>(ends_[last - 1] - dataStart));
        dataStart = ends_[last - 1];
        first = last;
    }
}

}  // namespace tovik::x11
