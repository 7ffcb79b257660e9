// What the end-to-end tests need to know of the keypad window, from its design at the
// display's DPI and from the screen:
//
//   window_probe rect NAME[:INDEX]        the control's rectangle: left top right bottom
//   window_probe centre NAME[:INDEX]      the middle of the control: x y
//   window_probe bare NAME[:INDEX]        a point of the control that nothing lies on, as far
//                                         from everything else as it gets: x y
//   window_probe see-through              such a point of the window's bare background
//   window_probe hit X Y                  what lies at a client pixel: background, surface or
//                                         NAME[:INDEX]
//   window_probe look WINDOW [--see-through #rrggbb] [--back NAME[:INDEX]=#rrggbb]...
//                        [--ink NAME[:INDEX]=#rrggbb]...
//                                         whether the screen shows the window as designed,
//                                         with these colours changed; lists what differs
//   window_probe text-lines WINDOW NAME[:INDEX] #rrggbb
//                                         how many lines of that colour the label shows
//   window_probe digest WINDOW NAME[:INDEX]
//                                         a hash of what the screen shows of the control
//   window_probe above WINDOW OTHER       exit 0 when WINDOW is stacked above OTHER
//   window_probe save-screen FILE         the whole screen into a file
//   window_probe shadow WINDOW FILE       the most any pixel of the window's see-through
//                                         background or within 40 px around it is darker than
//                                         in the saved screen, in percent; exit 1 over 5 %
//   window_probe tap X Y                  the left button pressed and released at a screen
//                                         pixel with no time between, as a touchpad's tap can
//   window_probe captions WINDOW          whether the screen shows every caption but the corner
//                                         label's (it changes with the clock) whole inside its
//                                         label, as the X11 painter draws it alone; lists what
//                                         is cut or on a border
//
// Coordinates are client pixels of the keypad window; WINDOW is an X window id. Exit status
// 0 for yes or done, 1 for no or a difference, 2 for a usage error.
#include "window/design.hpp"
// The core before Xlib: Xlib's macros (None among them) would clash with the core's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design_points.hpp"
#include "look_check.hpp"
#include "pixmap_canvas.hpp"
#include "platform/x11/window/screen_dpi.hpp"
#include "screen_file.hpp"
#include "toolkit/events.hpp"
#include "x_screen.hpp"

namespace {

using namespace tovik;
using namespace tovik::testing;

constexpr int kYes = 0, kNo = 1, kUsage = 2;

struct Probe {
    Display* display;
    Form form;
    std::vector<std::string> args;
};

int usage(const char* why) {
    std::fprintf(stderr, "window_probe: %s\n", why);
    return kUsage;
}

Window windowId(const std::string& text) {
    return static_cast<Window>(std::strtoul(text.c_str(), nullptr, 0));
}

int printPoint(const std::optional<Point>& p) {
    if (!p) return kNo;
    std::printf("%d %d\n", p->x, p->y);
    return kYes;
}

int rect(const Probe& probe) {
    if (probe.args.size() != 1) return usage("rect NAME[:INDEX]");
    const auto id = controlNamed(probe.form, probe.args[0]);
    if (!id) return usage("no such control");
    const PixelRect& r = probe.form.control(*id).pixels;
    std::printf("%d %d %d %d\n", r.left, r.top, r.right, r.bottom);
    return kYes;
}

int centre(const Probe& probe) {
    if (probe.args.size() != 1) return usage("centre NAME[:INDEX]");
    const auto id = controlNamed(probe.form, probe.args[0]);
    if (!id) return usage("no such control");
    const PixelRect& r = probe.form.control(*id).pixels;
    return printPoint(Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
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

ScreenImage screenOf(const Probe& probe, Window window) {
    const PixelRect client = probe.form.clientPixels();
    return readScreen(probe.display, window, client.width(), client.height());
}

int look(const Probe& probe) {
    if (probe.args.empty()) return usage("look WINDOW [options]");
    const char* root = std::getenv("TOVIK_ROOT_COLOUR");
    std::string why;
    const auto expected =
        parseLookOptions(probe.form, std::span(probe.args).subspan(1),
                         parseRgb(root != nullptr ? root : "").value_or(Rgb{}), why);
    if (!expected) return usage(why.c_str());
    const auto failures =
        checkLook(probe.form, screenOf(probe, windowId(probe.args[0])), *expected);
    for (const std::string& failure : failures) std::printf("%s\n", failure.c_str());
    return failures.empty() ? kYes : kNo;
}

int textLines(const Probe& probe) {
    if (probe.args.size() != 3) return usage("text-lines WINDOW NAME[:INDEX] #rrggbb");
    const auto id = controlNamed(probe.form, probe.args[1]);
    const auto colour = parseRgb(probe.args[2]);
    if (!id || !colour) return usage("text-lines WINDOW NAME[:INDEX] #rrggbb");
    const ScreenImage screen = screenOf(probe, windowId(probe.args[0]));
    std::printf("%d\n", inkLines(screen, probe.form.control(*id).pixels, *colour));
    return kYes;
}

int digest(const Probe& probe) {
    if (probe.args.size() != 2) return usage("digest WINDOW NAME[:INDEX]");
    const auto id = controlNamed(probe.form, probe.args[1]);
    if (!id) return usage("no such control");
    const ScreenImage screen = screenOf(probe, windowId(probe.args[0]));
    std::printf("%016llx\n", static_cast<unsigned long long>(
                                 pixelDigest(screen, probe.form.control(*id).pixels)));
    return kYes;
}

// The child of the root holding the window: its frame under a window manager.
Window topLevel(Display* display, Window window) {
    while (true) {
        Window root = None, parent = None, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return window;
        if (children != nullptr) XFree(children);
        if (parent == root || parent == None) return window;
        window = parent;
    }
}

int above(const Probe& probe) {
    if (probe.args.size() != 2) return usage("above WINDOW OTHER");
    const Window ours = topLevel(probe.display, windowId(probe.args[0]));
    const Window other = topLevel(probe.display, windowId(probe.args[1]));
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    XQueryTree(probe.display, DefaultRootWindow(probe.display), &root, &parent, &children, &count);
    int oursAt = -1, otherAt = -1;  // bottom to top
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == ours) oursAt = static_cast<int>(i);
        if (children[i] == other) otherAt = static_cast<int>(i);
    }
    if (children != nullptr) XFree(children);
    return oursAt >= 0 && otherAt >= 0 && oursAt > otherAt ? kYes : kNo;
}

ScreenImage wholeScreen(Display* display) {
    const Window root = DefaultRootWindow(display);
    return readScreen(display, root, DisplayWidth(display, DefaultScreen(display)),
                      DisplayHeight(display, DefaultScreen(display)));
}

int saveScreen(const Probe& probe) {
    if (probe.args.size() != 1) return usage("save-screen FILE");
    return writeScreenFile(probe.args[0], wholeScreen(probe.display)) ? kYes
                                                                      : usage("cannot write");
}

// A compositor's drop shadow darkens what lies around a panel: the see-through background and
// the screen beside the window. Between two frames a compositor's background varies by 1-3 %.
int shadow(const Probe& probe) {
    constexpr int kMargin = 40;
    constexpr double kMostDarkening = 5.0;
    if (probe.args.size() != 2) return usage("shadow WINDOW FILE");
    const auto before = readScreenFile(probe.args[1]);
    if (!before) return usage("the saved screen cannot be read");
    const ScreenImage now = wholeScreen(probe.display);
    if (now.width() != before->width() || now.height() != before->height()) {
        return usage("the screen changed size");
    }
    const Point origin = screenPosition(probe.display, windowId(probe.args[0]));
    const PixelRect client = probe.form.clientPixels();
    double darkest = 0;
    Point darkestAt{0, 0};
    for (int y = -kMargin; y < client.height() + kMargin; ++y) {
        for (int x = -kMargin; x < client.width() + kMargin; ++x) {
            const Point screen{origin.x + x, origin.y + y};
            const bool inside = x >= 0 && y >= 0 && x < client.width() && y < client.height();
            if (!now.contains(screen) ||
                (inside && hitTest(probe.form, {x, y}).kind != HitKind::Background)) {
                continue;
            }
            const auto brightness = [](const Rgb& c) { return c.r + c.g + c.b; };
            const int was = brightness(before->at(screen));
            if (was == 0) continue;
            const double darker = 100.0 * (was - brightness(now.at(screen))) / was;
            if (darker > darkest) {
                darkest = darker;
                darkestAt = {x, y};
            }
        }
    }
    std::printf("%.1f %% darker at %d,%d\n", darkest, darkestAt.x, darkestAt.y);
    return darkest <= kMostDarkening ? kYes : kNo;
}

// Both button events go to the server in one request buffer, so the keypad reads the release
// together with the press.
int tap(const Probe& probe) {
    if (probe.args.size() != 2) return usage("tap X Y");
    Display* display = probe.display;
    XTestFakeMotionEvent(display, -1, std::atoi(probe.args[0].c_str()),
                         std::atoi(probe.args[1].c_str()), CurrentTime);
    XSync(display, False);
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    XSync(display, False);
    return kYes;
}

int captions(const Probe& probe) {
    if (probe.args.size() != 1) return usage("captions WINDOW");
    const Form& form = probe.form;
    const ScreenImage screen = screenOf(probe, windowId(probe.args[0]));
    const KeypadPixels shown = [&](const PixelRect& area) {
        std::vector<Colour> pixels;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const Rgb c = screen.at({x, y});
                pixels.push_back(static_cast<Colour>(c.r | (c.g << 8) | (c.b << 16)));
            }
        }
        return pixels;
    };
    PixmapCanvas scratch(probe.display, 720, 360);
    int faults = 0;
    for (const Control& label : form.controls()) {
        if (label.design.kind != ControlKind::Label || label.design.name == "Label5") continue;
        for (const std::string& fault :
             captionFaults(form, label, SystemColours{}, shown, scratch)) {
            std::printf("%s\n", fault.c_str());
            ++faults;
        }
    }
    return faults == 0 ? kYes : kNo;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage("no command; see the top of window_probe.cpp");
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return usage("cannot open the X display");
    Probe probe{display, Form(keypadDesign(), x11::screenDpi(display)), {argv + 2, argv + argc}};
    static const std::map<std::string_view, int (*)(const Probe&)> commands{
        {"rect", rect},
        {"centre", centre},
        {"bare", bare},
        {"see-through", seeThrough},
        {"hit", hit},
        {"look", look},
        {"text-lines", textLines},
        {"digest", digest},
        {"above", above},
        {"tap", tap},
        {"save-screen", saveScreen},
        {"shadow", shadow},
        {"captions", captions},
    };
    const auto command = commands.find(argv[1]);
    const int status =
        command != commands.end() ? command->second(probe) : usage("unknown command");
    XCloseDisplay(display);
    FcFini();  // as the program ends: fontconfig's tables go, so LeakSanitizer finds none
    return status;
}
