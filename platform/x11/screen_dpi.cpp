/*
 * Finds the screen's dots per inch from the Xft.dpi resource, the screen's physical width or a
 * fixed fallback, in that order.
 */
#include "platform/x11/screen_dpi.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

namespace tovik::x11 {

int chooseDpi(std::optional<std::string_view> xftDpi, int widthPixels, int widthMillimetres) {
    if (xftDpi) {
        // strtod, not from_chars: the C library has it already, and the numeric locale stays
        // "C" in this program.
        const std::string text(*xftDpi);
        char* end = nullptr;
        const double dpi = std::strtod(text.c_str(), &end);
        // The whole text must be a number of at least 1: "120.5" gives 121, while "96dpi" stops
        // strtod early and falls through to the screen's size.
        if (!text.empty() && end == text.c_str() + text.size() && std::isfinite(dpi) && dpi >= 1) {
            return static_cast<int>(std::lround(dpi));
        }
    }
    if (widthPixels > 0 && widthMillimetres > 0) {
        // 25.4 millimetres make an inch: 1920 pixels over 508 mm give 96.
        return static_cast<int>(std::lround(widthPixels * 25.4 / widthMillimetres));
    }
    return kFallbackDpi;
}

int screenDpi(Display* display) {
    const char* resource = XGetDefault(display, "Xft", "dpi");
    const int screen = DefaultScreen(display);
    return chooseDpi(resource != nullptr ? std::optional<std::string_view>(resource) : std::nullopt,
                     DisplayWidth(display, screen), DisplayWidthMM(display, screen));
}

}  // namespace tovik::x11
