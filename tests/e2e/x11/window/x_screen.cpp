/*
 * Reads pixels from the root window at a window's translated position, so the result is what the
 * screen shows there, overlapping windows included, with each pixel split by the image's colour
 * masks into 0-255 channels.
 */
#include "x_screen.hpp"

#include <X11/Xutil.h>

#include <bit>
#include <stdexcept>
#include <vector>

namespace tovik::testing {
namespace {

// Shifts the masked bits down to bit 0 and scales them so that a full channel gives 255: mask
// 0xF800 has shift 11 and max 31, so a value of 16 becomes 16 * 255 / 31 = 131.
int channel(unsigned long pixel, unsigned long mask) {
    // With an empty mask the shift would be the type's full width, which is undefined.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long max = mask >> shift;
    return static_cast<int>(value * 255 / max);
}

}  // namespace

Point screenPosition(Display* display, Window window) {
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y};
}

ScreenImage readScreen(Display* display, Window window, int width, int height) {
    const Point origin = screenPosition(display, window);
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), origin.x, origin.y,
                  static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) throw std::runtime_error("cannot read the screen");
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.push_back({channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                              channel(pixel, image->blue_mask)});
        }
    }
    // The colours are copied out by now; this frees the image and its data.
    XDestroyImage(image);
    return {width, height, std::move(pixels)};
}

Rgb readRoot(Display* display, Point at) {
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), at.x, at.y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) throw std::runtime_error("cannot read the screen");
    const unsigned long pixel = XGetPixel(image, 0, 0);
    const Rgb colour{channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                     channel(pixel, image->blue_mask)};
    XDestroyImage(image);
    return colour;
}

}  // namespace tovik::testing
