// What the Wayland end-to-end tests need to know of the keypad, from its design at a DPI and
// from a screenshot (grim -l 0): the commands every probe answers (../harness/probe_commands.hpp),
// the window's picture named SHOT X Y (the shot, the window's top-left corner at X Y of it) and
// the colour below it #rrggbb:
//
//   wayland_probe [--dpi N] rect|centre|bare NAME[:INDEX]
//   wayland_probe [--dpi N] see-through
//   wayland_probe [--dpi N] hit X Y
//   wayland_probe [--dpi N] look SHOT X Y #rrggbb [--see-through #rrggbb] [--back ...] [--ink ...]
//   wayland_probe [--dpi N] text-lines SHOT X Y NAME[:INDEX] #rrggbb
//   wayland_probe [--dpi N] digest SHOT X Y NAME[:INDEX]
//
// and its own:
//
//   wayland_probe [--dpi N] clock SHOT X Y SECONDS
//                 whether the shot shows the corner label with the clock at that second since
//                 1970, in the locale's forms (wall_clock_caption.hpp), as the Wayland painter
//                 draws it
//   wayland_probe painted SHOT #rrggbb
//                 the smallest rectangle of the shot holding every pixel not of that colour:
//                 left top right bottom (right, bottom exclusive); exit 1 when there is none
//
// Coordinates are the window's own pixels at the DPI (96 unless told: 192 at output scale 2,
// where the shot's pixels are the buffer's). Exit status 0 for yes or done, 1 for no or a
// difference, 2 for a usage error or a shot it cannot read.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clock/clock_caption.hpp"
#include "platform/wayland/text/native_painter.hpp"
#include "png_read.hpp"
#include "probe_commands.hpp"
#include "toolkit/painting.hpp"
#include "wall_clock_caption.hpp"
#include "window/design.hpp"

namespace {

using namespace tovik;
using namespace tovik::testing;

constexpr std::string_view kName = "wayland_probe";

int usage(const char* why) { return probeUsage(kName, why); }

// The window in a screenshot: the shot and where in it the window's corner lies.
class WindowInShot final : public ProbedWindow {
public:
    explicit WindowInShot(const Form& form) : form_(form) {}

    [[nodiscard]] std::string_view probeName() const override { return kName; }
    [[nodiscard]] std::string_view pictureWords() const override { return "SHOT X Y"; }
    [[nodiscard]] ScreenImage picture(std::span<const std::string> words) const override {
        const PixelRect client = form_.clientPixels();
        return readPng(words[0]).part({std::atoi(words[1].c_str()), std::atoi(words[2].c_str())},
                                      client.width(), client.height());
    }
    [[nodiscard]] std::string_view belowWords() const override { return "#rrggbb"; }
    [[nodiscard]] std::optional<Rgb> below(std::span<const std::string> words) const override {
        return parseRgb(words[0]);
    }

private:
    const Form& form_;
};

int clock(const Form& designed, const ProbedWindow& window, std::span<const std::string> args) {
    if (args.size() != 4) return usage("clock SHOT X Y SECONDS");
    // The faces go before the program ends, and fontconfig's tables after them, so that a leak
    // check sees nothing left.
    struct FontconfigEnd {
        FontconfigEnd() = default;
        FontconfigEnd(const FontconfigEnd&) = delete;
        FontconfigEnd& operator=(const FontconfigEnd&) = delete;
        ~FontconfigEnd() { FcFini(); }
    } const fontconfigEnd;
    useEnvironmentLocale();
    const auto caption = wallClockCaption(std::atoll(args[3].c_str()));
    if (!caption) return usage("the locale's date cannot be converted to UTF-8");
    Form form = designed;
    const ControlId label = *form.find("Label5");
    form.setCaption(label, *caption);
    form.setFontSize(label, kClockFontPoints);
    const PixelRect client = form.clientPixels();
    const PixelRect area = form.control(label).pixels;
    wayland::Canvas canvas(client.width(), client.height());
    wayland::GlyphCache glyphs;
    wayland::PixelPainter painter(canvas, glyphs);
    paintForm(form, painter, SystemColours{}, area);
    const ScreenImage shown = window.picture(args.first(3));
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const std::uint32_t p = canvas.at(x, y);  // opaque: premultiplied is plain
            const Rgb drawn{static_cast<int>((p >> 16U) & 0xFFU),
                            static_cast<int>((p >> 8U) & 0xFFU), static_cast<int>(p & 0xFFU)};
            if (!(shown.at({x, y}) == drawn)) return kProbeNo;
        }
    }
    return kProbeYes;
}

int painted(std::span<const std::string> args) {
    const auto colour = args.size() == 2 ? parseRgb(args[1]) : std::nullopt;
    if (!colour) return usage("painted SHOT #rrggbb");
    const ScreenImage shot = readPng(args[0]);
    PixelRect box{shot.width(), shot.height(), 0, 0};
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.at({x, y}) == *colour) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    if (box.left >= box.right) return kProbeNo;
    std::printf("%d %d %d %d\n", box.left, box.top, box.right, box.bottom);
    return kProbeYes;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args{argv + 1, argv + argc};
    int dpi = 96;
    if (args.size() >= 2 && args[0] == "--dpi") {
        dpi = std::atoi(args[1].c_str());
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || dpi <= 0) return usage("no command; see the top of wayland_probe.cpp");
    try {
        const Form form(keypadDesign(), dpi);
        const WindowInShot window(form);
        ProbeCommands commands = sharedProbeCommands(form, window);
        commands.emplace("clock", [&](std::span<const std::string> words) {
            return clock(form, window, words);
        });
        commands.emplace("painted", painted);
        return runProbeCommand(kName, commands, args);
    } catch (const std::exception& e) {
        return usage(e.what());
    }
}
