// What the Wayland end-to-end tests need to know of the keypad, from its design at a DPI and
// from a screenshot (grim -l 0):
//
//   wayland_probe [--dpi N] rect NAME[:INDEX]     the control's rectangle: left top right bottom
//   wayland_probe [--dpi N] centre NAME[:INDEX]   the middle of the control: x y
//   wayland_probe [--dpi N] bare NAME[:INDEX]     a point of the control that nothing lies on
//   wayland_probe [--dpi N] see-through           such a point of the window's bare background
//   wayland_probe [--dpi N] hit X Y               background, surface or NAME[:INDEX]
//   wayland_probe [--dpi N] look SHOT X Y #rrggbb [--see-through #rrggbb] [--back ...] [--ink ...]
//                 whether the shot shows the window, its top-left corner at X Y of the shot,
//                 as designed over a window below of colour #rrggbb (options as the X11
//                 window_probe's look); lists what differs
//   wayland_probe [--dpi N] text-lines SHOT X Y NAME[:INDEX] #rrggbb
//                 how many lines of that colour the label shows
//   wayland_probe [--dpi N] digest SHOT X Y NAME[:INDEX]
//                 a hash of what the shot shows of the control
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
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clock/clock_caption.hpp"
#include "design_points.hpp"
#include "look_check.hpp"
#include "platform/wayland/text/native_painter.hpp"
#include "png_read.hpp"
#include "toolkit/events.hpp"
#include "toolkit/painting.hpp"
#include "wall_clock_caption.hpp"
#include "window/design.hpp"

namespace {

using namespace tovik;
using namespace tovik::testing;

constexpr int kYes = 0, kNo = 1, kUsage = 2;

struct Probe {
    Form form;
    std::vector<std::string> args;
};

int usage(const char* why) {
    std::fprintf(stderr, "wayland_probe: %s\n", why);
    return kUsage;
}

int printPoint(const std::optional<Point>& p) {
    if (!p) return kNo;
    std::printf("%d %d\n", p->x, p->y);
    return kYes;
}

const Control* controlArg(const Probe& probe, std::size_t at) {
    if (probe.args.size() <= at) return nullptr;
    const auto id = controlNamed(probe.form, probe.args[at]);
    return id ? &probe.form.control(*id) : nullptr;
}

// The window's part of the shot named by args[0], its corner at args[1], args[2].
ScreenImage windowIn(const Probe& probe) {
    const PixelRect client = probe.form.clientPixels();
    return readPng(probe.args[0])
        .part({std::atoi(probe.args[1].c_str()), std::atoi(probe.args[2].c_str())}, client.width(),
              client.height());
}

int rect(const Probe& probe) {
    const Control* c = controlArg(probe, 0);
    if (c == nullptr) return usage("rect NAME[:INDEX]");
    std::printf("%d %d %d %d\n", c->pixels.left, c->pixels.top, c->pixels.right, c->pixels.bottom);
    return kYes;
}

int centre(const Probe& probe) {
    const Control* c = controlArg(probe, 0);
    if (c == nullptr) return usage("centre NAME[:INDEX]");
    return printPoint(
        Point{(c->pixels.left + c->pixels.right) / 2, (c->pixels.top + c->pixels.bottom) / 2});
}

int bare(const Probe& probe) {
    if (probe.args.size() != 1) return usage("bare NAME[:INDEX]");
    const auto id = controlNamed(probe.form, probe.args[0]);
    if (!id) return usage("no such control");
    return printPoint(barePoint(probe.form, *id));
}

int seeThrough(const Probe& probe) { return printPoint(seeThroughPoint(probe.form)); }

int hit(const Probe& probe) {
    if (probe.args.size() != 2) return usage("hit X Y");
    const Hit h =
        hitTest(probe.form, {std::atoi(probe.args[0].c_str()), std::atoi(probe.args[1].c_str())});
    switch (h.kind) {
        case HitKind::Background: std::printf("background\n"); break;
        case HitKind::Surface: std::printf("surface\n"); break;
        case HitKind::Control:
            std::printf("%s\n", controlName(probe.form.control(h.control)).c_str());
            break;
    }
    return kYes;
}

int look(const Probe& probe) {
    if (probe.args.size() < 4) return usage("look SHOT X Y #rrggbb [options]");
    const auto below = parseRgb(probe.args[3]);
    if (!below) return usage("look SHOT X Y #rrggbb: the colour of the window below");
    std::string why;
    const auto expected =
        parseLookOptions(probe.form, std::span(probe.args).subspan(4), *below, why);
    if (!expected) return usage(why.c_str());
    const auto failures = checkLook(probe.form, windowIn(probe), *expected);
    for (const std::string& failure : failures) std::printf("%s\n", failure.c_str());
    return failures.empty() ? kYes : kNo;
}

int textLines(const Probe& probe) {
    const Control* c = controlArg(probe, 3);
    const auto colour = probe.args.size() == 5 ? parseRgb(probe.args[4]) : std::nullopt;
    if (c == nullptr || !colour) return usage("text-lines SHOT X Y NAME[:INDEX] #rrggbb");
    std::printf("%d\n", inkLines(windowIn(probe), c->pixels, *colour));
    return kYes;
}

int digest(const Probe& probe) {
    const Control* c = controlArg(probe, 3);
    if (c == nullptr || probe.args.size() != 4) return usage("digest SHOT X Y NAME[:INDEX]");
    std::printf("%016llx\n",
                static_cast<unsigned long long>(pixelDigest(windowIn(probe), c->pixels)));
    return kYes;
}

int clock(const Probe& probe) {
    if (probe.args.size() != 4) return usage("clock SHOT X Y SECONDS");
    // The faces go before the program ends, and fontconfig's tables after them, so that a leak
    // check sees nothing left.
    struct FontconfigEnd {
        FontconfigEnd() = default;
        FontconfigEnd(const FontconfigEnd&) = delete;
        FontconfigEnd& operator=(const FontconfigEnd&) = delete;
        ~FontconfigEnd() { FcFini(); }
    } const fontconfigEnd;
    useEnvironmentLocale();
    const auto caption = wallClockCaption(std::atoll(probe.args[3].c_str()));
    if (!caption) return usage("the locale's date cannot be converted to UTF-8");
    Form form = probe.form;
    const ControlId label = *form.find("Label5");
    form.setCaption(label, *caption);
    form.setFontSize(label, kClockFontPoints);
    const PixelRect client = form.clientPixels();
    const PixelRect area = form.control(label).pixels;
    wayland::Canvas canvas(client.width(), client.height());
    wayland::GlyphCache glyphs;
    wayland::PixelPainter painter(canvas, glyphs);
    paintForm(form, painter, SystemColours{}, area);
    const ScreenImage shown = windowIn(probe);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const std::uint32_t p = canvas.at(x, y);  // opaque: premultiplied is plain
            const Rgb drawn{static_cast<int>((p >> 16U) & 0xFFU),
                            static_cast<int>((p >> 8U) & 0xFFU), static_cast<int>(p & 0xFFU)};
            if (!(shown.at({x, y}) == drawn)) return kNo;
        }
    }
    return kYes;
}

int painted(const Probe& probe) {
    const auto colour = probe.args.size() == 2 ? parseRgb(probe.args[1]) : std::nullopt;
    if (!colour) return usage("painted SHOT #rrggbb");
    const ScreenImage shot = readPng(probe.args[0]);
    PixelRect box{shot.width(), shot.height(), 0, 0};
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.at({x, y}) == *colour) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    if (box.left >= box.right) return kNo;
    std::printf("%d %d %d %d\n", box.left, box.top, box.right, box.bottom);
    return kYes;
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
    static const std::map<std::string_view, int (*)(const Probe&)> commands{
        {"rect", rect},
        {"centre", centre},
        {"bare", bare},
        {"see-through", seeThrough},
        {"hit", hit},
        {"look", look},
        {"text-lines", textLines},
        {"digest", digest},
        {"clock", clock},
        {"painted", painted},
    };
    const auto command = commands.find(args[0]);
    if (command == commands.end()) return usage("unknown command");
    try {
        const Probe probe{Form(keypadDesign(), dpi), {args.begin() + 1, args.end()}};
        return command->second(probe);
    } catch (const std::exception& e) {
        return usage(e.what());
    }
}
