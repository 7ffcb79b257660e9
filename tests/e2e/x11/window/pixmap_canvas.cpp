/*
 * Draws with the Xft painter into an off-screen pixmap of the default screen's depth and copies
 * rectangles of it back as packed colours. The display is borrowed and must outlive the canvas,
 * whose destructor still frees the pixmap through it.
 */
#include "pixmap_canvas.hpp"

#include "toolkit/colour.hpp"
#include "toolkit/geometry.hpp"

namespace tovik::testing {

PixmapCanvas::PixmapCanvas(Display* display, int width, int height)
    : display_(display),
      pixmap_(XCreatePixmap(display, DefaultRootWindow(display), static_cast<unsigned>(width),
                            static_cast<unsigned>(height),
                            static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display))))),
      painter_(std::make_unique<x11::XftPainter>(display, pixmap_)) {}

PixmapCanvas::~PixmapCanvas() {
    painter_.reset();  // its picture of the pixmap first
    XFreePixmap(display_, pixmap_);
}

std::vector<Colour> PixmapCanvas::read(const PixelRect& a) {
    XImage* image = XGetImage(display_, pixmap_, a.left, a.top, static_cast<unsigned>(a.width()),
                              static_cast<unsigned>(a.height()), AllPlanes, ZPixmap);
    std::vector<Colour> pixels;
    pixels.reserve(static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.height()));
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const unsigned long p = XGetPixel(image, x, y);  // 0x00RRGGBB on a TrueColor screen
            // Swaps red and blue for the packed 0x00BBGGRR order: 0x00112233 becomes 0x00332211.
            // Pixels go in row by row from the top, so callers can step through them with one
            // running index.
            pixels.push_back(
                static_cast<Colour>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16)));
        }
    }
    XDestroyImage(image);
    return pixels;
}

}  // namespace tovik::testing
