/*
 * Picks the scaling from the X resource setting first, the screen's reported size second and a
 * fixed fallback last. The setting and the size go through the same range check, and a value that
 * fails it adds its reason to a text returned with the result. The choice depends on its arguments
 * alone; the wrapper gathers these from the display and prints the text to stderr.
 */
#include "platform/x11/window/screen_dpi.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tovik::x11 {
namespace {

// strtod also reads "inf" and "nan" as numbers; neither gets through here, so the results can be
// rounded to int.
bool sane(double dpi) { return std::isfinite(dpi) && dpi >= kLowestDpi && dpi <= kHighestDpi; }

const std::string kRange =
    "between " + std::to_string(kLowestDpi) + " and " + std::to_string(kHighestDpi);

}  // namespace

DpiChoice chooseDpi(std::optional<std::string_view> xftDpi, int widthPixels, int widthMillimetres) {
    std::string refused;
    if (xftDpi) {
        // strtod, not from_chars: the C library has it already, and the numeric locale stays
        // "C" in this program.
        const std::string text(*xftDpi);
        char* end = nullptr;
        const double dpi = std::strtod(text.c_str(), &end);
        // The whole text must be consumed: "96dpi" is refused, " 96" passes because strtod skips
        // leading blanks.
        if (!text.empty() && end == text.c_str() + text.size() && sane(dpi)) {
            return {static_cast<int>(std::lround(dpi)), {}};
        }
        refused = "the Xft.dpi setting \"" + text + "\" is not a number " + kRange;
    }
    if (widthPixels > 0 && widthMillimetres > 0) {
        // For example, 1920 pixels over 508 mm give 96.
        const double dpi = widthPixels * 25.4 / widthMillimetres;
        if (sane(dpi)) {
            const int screen = static_cast<int>(std::lround(dpi));
            if (!refused.empty())
                refused += "; using the screen's " + std::to_string(screen) + " dpi";
            return {screen, refused};
        }
        if (!refused.empty()) refused += "; ";
        refused +=
            "the screen's size gives " + std::to_string(std::lround(dpi)) + " dpi, not " + kRange;
    }
    if (!refused.empty()) refused += "; using " + std::to_string(kFallbackDpi) + " dpi";
    return {kFallbackDpi, refused};
}

int screenDpi(Display* display) {
    const char* resource = XGetDefault(display, "Xft", "dpi");
    const int screen = DefaultScreen(display);
    const DpiChoice choice =
        chooseDpi(resource != nullptr ? std::optional<std::string_view>(resource) : std::nullopt,
                  DisplayWidth(display, screen), DisplayWidthMM(display, screen));
    if (!choice.refused.empty()) std::fprintf(stderr, "tovik: %s\n", choice.refused.c_str());
    return choice.dpi;
}

}  // namespace tovik::x11
