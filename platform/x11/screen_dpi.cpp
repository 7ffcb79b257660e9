#include "platform/x11/screen_dpi.hpp"

#include <charconv>
#include <cmath>

namespace tovik::x11 {

int chooseDpi(std::optional<std::string_view> xftDpi, int widthPixels, int widthMillimetres) {
    if (xftDpi) {
        double dpi = 0;
        const auto [end, error] =
            std::from_chars(xftDpi->data(), xftDpi->data() + xftDpi->size(), dpi);
        if (error == std::errc{} && end == xftDpi->data() + xftDpi->size() && dpi >= 1) {
            return static_cast<int>(std::lround(dpi));
        }
    }
    if (widthPixels > 0 && widthMillimetres > 0) {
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
