// What the end-to-end tests need to know of the keypad window, from its design at the
// display's DPI and from the screen: the commands every probe answers
// (../../harness/probe_commands.hpp), the window's picture named WINDOW (what the screen shows
// of it), the colour below it the session's root colour ($TOVIK_ROOT_COLOUR):
//
//   window_probe rect|centre|bare NAME[:INDEX]
//   window_probe see-through
//   window_probe hit X Y
//   window_probe look WINDOW [--see-through #rrggbb] [--back NAME[:INDEX]=#rrggbb]...
//                        [--ink NAME[:INDEX]=#rrggbb]...
//   window_probe text-lines WINDOW NAME[:INDEX] #rrggbb
//   window_probe digest WINDOW NAME[:INDEX]
//
// and its own:
//
//   window_probe above WINDOW OTHER       exit 0 when WINDOW is stacked above OTHER
//   window_probe clock WINDOW             reads the screen half-way through a second of the wall
//                                         clock and prints how many seconds the corner label's
//                                         time is behind it (0: the second it is), or "none"
//                                         when it shows none of the last few seconds in the
//                                         locale's forms (wall_clock_caption.hpp)
//   window_probe grip WINDOW              a client point of a panel's bare background that lies
//                                         on the screen and shows the panel's colour there: x y;
//                                         exit 1 when there is none (the keypad cannot be got
//                                         hold of)
//   window_probe save-screen FILE         the whole screen into a file
//   window_probe shadow WINDOW FILE       the most any pixel of the window's see-through
//                                         background or within 40 px around it is darker than
//                                         in the saved screen, in percent; exit 1 over 5 %
//   window_probe tap X Y [MICROSECONDS]   the left button pressed and released at a screen
//                                         pixel with no time between, or MICROSECONDS, as a
//                                         touchpad's tap can
//   window_probe wm-sync                  returns once the window manager has handled all it
//                                         was sent before (none running: at once); exit 1 when
//                                         it does not answer within $TOVIK_PATIENCE s (120)
//   window_probe grab                     exit 0 when this client can grab the pointer (and
//                                         lets it go at once), 1 when another holds it
//   window_probe captions WINDOW          whether the screen shows every caption but the corner
//                                         label's (it changes with the clock) whole inside its
//                                         label, as the X11 painter draws it alone; lists what
//                                         is cut or on a border
//
// Coordinates are client pixels of the keypad window; WINDOW is an X window id. Exit status
// 0 for yes or done, 1 for no or a difference, 2 for a usage error.
#include "clock/clock_caption.hpp"
#include "window/design.hpp"
// The core before Xlib: Xlib's macros (None among them) would clash with the core's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "look_check.hpp"
#include "pixmap_canvas.hpp"
#include "platform/x11/window/screen_dpi.hpp"
#include "platform/x11/window_property.hpp"
#include "probe_commands.hpp"
#include "screen_file.hpp"
#include "toolkit/events.hpp"
#include "toolkit/painting.hpp"
#include "wall_clock_caption.hpp"
#include "window/reachable.hpp"
#include "x_screen.hpp"

namespace {

using namespace tovik;
using namespace tovik::testing;

constexpr std::string_view kName = "window_probe";

int usage(const char* why) { return probeUsage(kName, why); }

Window windowId(const std::string& text) {
    return static_cast<Window>(std::strtoul(text.c_str(), nullptr, 0));
}

// The window as the X screen shows it, over the session's root colour.
class WindowOnScreen final : public ProbedWindow {
public:
    WindowOnScreen(Display* display, const Form& form) : display_(display), form_(form) {}

    [[nodiscard]] std::string_view probeName() const override { return kName; }
    [[nodiscard]] std::string_view pictureWords() const override { return "WINDOW"; }
    [[nodiscard]] ScreenImage picture(std::span<const std::string> words) const override {
        const PixelRect client = form_.clientPixels();
        return readScreen(display_, windowId(words[0]), client.width(), client.height());
    }
    [[nodiscard]] std::string_view belowWords() const override { return ""; }
    [[nodiscard]] std::optional<Rgb> below(std::span<const std::string>) const override {
        const char* root = std::getenv("TOVIK_ROOT_COLOUR");
        return parseRgb(root != nullptr ? root : "").value_or(Rgb{});
    }

private:
    Display* display_;
    const Form& form_;
};

struct Probe {
    Display* display;
    const Form& form;
    const ProbedWindow& window;
    std::span<const std::string> args;
};

// What the screen shows of the window its first word names.
ScreenImage screenOf(const Probe& probe) { return probe.window.picture(probe.args.first(1)); }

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
    return oursAt >= 0 && otherAt >= 0 && oursAt > otherAt ? kProbeYes : kProbeNo;
}

ScreenImage wholeScreen(Display* display) {
    const Window root = DefaultRootWindow(display);
    return readScreen(display, root, DisplayWidth(display, DefaultScreen(display)),
                      DisplayHeight(display, DefaultScreen(display)));
}

int saveScreen(const Probe& probe) {
    if (probe.args.size() != 1) return usage("save-screen FILE");
    return writeScreenFile(probe.args[0], wholeScreen(probe.display)) ? kProbeYes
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
    return darkest <= kMostDarkening ? kProbeYes : kProbeNo;
}

// Without a gap both button events go to the server in one request buffer, so the keypad reads
// the release together with the press; with one, the press is handled by the server first.
int tap(const Probe& probe) {
    if (probe.args.size() != 2 && probe.args.size() != 3) return usage("tap X Y [MICROSECONDS]");
    Display* display = probe.display;
    XTestFakeMotionEvent(display, -1, std::atoi(probe.args[0].c_str()),
                         std::atoi(probe.args[1].c_str()), CurrentTime);
    XSync(display, False);
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    if (probe.args.size() == 3) {
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::microseconds(std::atol(probe.args[2].c_str())));
    }
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    XSync(display, False);
    return kProbeYes;
}

// The window manager answers _NET_REQUEST_FRAME_EXTENTS for a window of ours with a property
// on it; it handles what it was sent in order, so once the answer is here, everything it was
// sent before this request has been handled (a move asked for, and its grab taken).
int windowManagerSync(const Probe& probe) {
    if (!probe.args.empty()) return usage("wm-sync");
    Display* display = probe.display;
    const Window root = DefaultRootWindow(display);
    if (!x11::hasProperty(display, root, XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False))) {
        return kProbeYes;  // no window manager: nothing to wait for
    }
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    const Window asker = XCreateWindow(display, root, 0, 0, 1, 1, 0, CopyFromParent, InputOnly,
                                       CopyFromParent, CWEventMask, &attributes);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = asker;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    const char* patience = std::getenv("TOVIK_PATIENCE");
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::seconds(patience != nullptr ? std::atoi(patience) : 120);
    while (std::chrono::steady_clock::now() < deadline) {
        XEvent event{};
        if (XCheckTypedWindowEvent(display, asker, PropertyNotify, &event)) return kProbeYes;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::fprintf(stderr, "%s: the window manager never answered _NET_REQUEST_FRAME_EXTENTS\n",
                 kName.data());
    return kProbeNo;
}

// Another client (this one) can take the pointer: nobody holds it.
int grabPointer(const Probe& probe) {
    if (!probe.args.empty()) return usage("grab");
    Display* display = probe.display;
    const int status = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask,
                                    GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (status != GrabSuccess) {
        std::printf("the pointer is held by another client (XGrabPointer: %d)\n", status);
        return kProbeNo;
    }
    XUngrabPointer(display, CurrentTime);
    XSync(display, False);
    return kProbeYes;
}

int captions(const Probe& probe) {
    if (probe.args.size() != 1) return usage("captions WINDOW");
    const Form& form = probe.form;
    const ScreenImage screen = screenOf(probe);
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
    return faults == 0 ? kProbeYes : kProbeNo;
}

// Whether the screen shows the label with that caption at the clock's size, pixel for pixel as
// the X11 painter draws it.
bool showsCaption(const Probe& probe, const ScreenImage& screen, ControlId label,
                  const std::string& caption) {
    Form form = probe.form;
    form.setCaption(label, caption);
    form.setFontSize(label, kClockFontPoints);
    const PixelRect client = form.clientPixels();
    PixmapCanvas canvas(probe.display, client.width(), client.height());
    const PixelRect area = form.control(label).pixels;
    paintForm(form, canvas.painter(), SystemColours{}, area);
    const std::vector<Colour> drawn = canvas.read(area);
    std::size_t i = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (!(screen.at({x, y}) == fromPacked(drawn[i++]))) return false;
        }
    }
    return true;
}

int grip(const Probe& probe) {
    if (probe.args.size() != 1) return usage("grip WINDOW");
    Display* display = probe.display;
    const Point at = screenPosition(display, windowId(probe.args[0]));
    const PixelRect screen{0, 0, DisplayWidth(display, DefaultScreen(display)),
                           DisplayHeight(display, DefaultScreen(display))};
    const Rgb panel = fromPacked(
        resolveColour(probe.form.control(*probe.form.find("Picture1")).back, SystemColours{}));
    for (const PixelRect& cell : panelBackgrounds(probe.form)) {
        const PixelRect shown =
            PixelRect{cell.left + at.x, cell.top + at.y, cell.right + at.x, cell.bottom + at.y}
                .intersection(screen);
        if (shown.width() == 0 || shown.height() == 0) continue;
        const Point middle{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
        if (readRoot(display, middle) == panel)
            return printProbePoint(Point{middle.x - at.x, middle.y - at.y});
    }
    return kProbeNo;
}

// The wall clock in nanoseconds within its second, and its seconds: whole, as the clock holds
// them, so that dates after 2262 read right too.
struct WallReading {
    std::int64_t seconds;
    std::chrono::nanoseconds intoSecond;
};

WallReading wallClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return {now.tv_sec, std::chrono::nanoseconds(now.tv_nsec)};
}

// Half-way through a second the keypad has long had its tick: the screen is read there, and
// read again should the second have turned meanwhile (the machine busy).
int clock(const Probe& probe) {
    if (probe.args.size() != 1) return usage("clock WINDOW");
    using namespace std::chrono;
    useEnvironmentLocale();
    const ControlId label = *probe.form.find("Label5");
    for (int attempt = 0; attempt < 10; ++attempt) {
        const nanoseconds into = wallClock().intoSecond;
        std::this_thread::sleep_for(
            (into < milliseconds(500) ? milliseconds(500) : seconds(1) + milliseconds(500)) - into);
        const std::int64_t before = wallClock().seconds;
        const ScreenImage screen = screenOf(probe);
        if (wallClock().seconds != before) continue;
        for (const int behind : {0, 1, 2, -1}) {
            const auto caption = wallClockCaption(before - behind);
            if (!caption) return usage("the locale's date cannot be converted to UTF-8");
            if (showsCaption(probe, screen, label, *caption)) {
                std::printf("%d\n", behind);
                return kProbeYes;
            }
        }
        std::printf("none\n");
        return kProbeNo;
    }
    return usage("the screen could not be read within one second ten times");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage("no command; see the top of window_probe.cpp");
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return usage("cannot open the X display");
    const Form form(keypadDesign(), x11::screenDpi(display));
    const WindowOnScreen window(display, form);
    ProbeCommands commands = sharedProbeCommands(form, window);
    // The probe's own commands, each given the display, the form and its words.
    using OwnCommand = int (*)(const Probe&);
    static const std::map<std::string_view, OwnCommand> own{
        {"above", above},
        {"clock", clock},
        {"grip", grip},
        {"tap", tap},
        {"wm-sync", windowManagerSync},
        {"grab", grabPointer},
        {"save-screen", saveScreen},
        {"shadow", shadow},
        {"captions", captions},
    };
    for (const auto& entry : own) {
        const OwnCommand command = entry.second;
        commands.emplace(entry.first, [&, command](std::span<const std::string> args) {
            return command(Probe{display, form, window, args});
        });
    }
    const std::vector<std::string> words{argv + 1, argv + argc};
    const int status = runProbeCommand(kName, commands, words);
    XCloseDisplay(display);
    FcFini();  // as the program ends: fontconfig's tables go, so LeakSanitizer finds none
    return status;
}
