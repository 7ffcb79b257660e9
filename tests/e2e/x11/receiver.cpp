// A normal window that takes the keyboard focus when it appears and logs, one line per event,
// what it receives: the stand-in for the application the keypad types into. It shows the text
// typed so far as a text field would (Backspace takes the last character back, Enter starts a
// new line), so a screenshot shows what arrived.
//
//   tovik_x11_receiver [--geometry WxH+X+Y] [--name NAME] [--borderless]
//
// The log format is described in README.md beside this file.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "receiver_lines.hpp"

namespace {

using namespace tovik::testing;

struct Options {
    std::string geometry = "400x200+40+40";
    std::string name = "Tovik receiver";
    bool borderless = false;
};

Options parseOptions(int argc, char** argv) {
    const ReceiverArguments arguments(argc, argv);
    Options options;
    options.borderless = arguments.has("--borderless");
    options.geometry = arguments.value("--geometry").value_or(options.geometry);
    options.name = arguments.value("--name").value_or(options.name);
    return options;
}

// No frame: a window manager that keeps frames on the screen (xfwm4) would otherwise move a
// window reaching the screen's edge in by its border.
void askForNoFrame(Display* display, Window window) {
    const Atom hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    constexpr long kDecorationsGiven = 1L << 1;
    const long noDecorations[5] = {kDecorationsGiven, 0, 0, 0, 0};
    XChangeProperty(display, window, hints, hints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(noDecorations), 5);
}

const char* modeName(int mode) {
    switch (mode) {
        case NotifyNormal: return "Normal";
        case NotifyGrab: return "Grab";
        case NotifyUngrab: return "Ungrab";
        default: return "WhileGrabbed";
    }
}

const char* detailName(int detail) {
    static const char* const names[] = {"Ancestor",         "Virtual", "Inferior",    "Nonlinear",
                                        "NonlinearVirtual", "Pointer", "PointerRoot", "DetailNone"};
    return detail >= 0 && detail < 8 ? names[detail] : "?";
}

// The typed text, drawn line by line in a 20-pixel core font where the server has one, else in
// its default font.
class TypedText {
public:
    TypedText(Display* display, Window window)
        : display_(display),
          window_(window),
          gc_(XCreateGC(display, window, 0, nullptr)),
          font_(XLoadQueryFont(display, "-*-*-medium-r-normal--20-*-*-*-*-*-iso8859-1")) {
        if (font_ != nullptr) {
            XSetFont(display, gc_, font_->fid);
            lineHeight_ = font_->ascent + font_->descent + 2;
        }
    }
    TypedText(const TypedText&) = delete;
    TypedText& operator=(const TypedText&) = delete;
    ~TypedText() {
        if (font_ != nullptr) XFreeFont(display_, font_);
        XFreeGC(display_, gc_);
    }

    void type(std::string_view text) {
        if (text.empty()) return;
        const std::size_t lines = lines_.size();
        for (const char c : text) {
            if (c == '\b') {
                if (!lines_.back().empty()) lines_.back().pop_back();
            } else if (c == '\r') {
                lines_.emplace_back();
            } else if (static_cast<unsigned char>(c) >= 0x20) {
                lines_.back() += c;
            }
        }
        // Long soaks type thousands of keys: only what a window can show is kept, and only the
        // last line is drawn again unless the lines moved up.
        if (lines_.size() > kKeptLines) {
            lines_.erase(lines_.begin());
            draw();
            return;
        }
        if (lines_.back().size() > kKeptColumns) lines_.back().erase(0, 1);
        if (lines_.size() != lines) drawLine(lines - 1);
        drawLine(lines_.size() - 1);
        show();
    }

    void draw() {
        XClearWindow(display_, window_);
        for (std::size_t i = 0; i < lines_.size(); ++i) drawLine(i);
        show();
    }

private:
    void drawLine(std::size_t i) {
        const int top = static_cast<int>(i) * lineHeight_;
        XClearArea(display_, window_, 0, top, 0, static_cast<unsigned>(lineHeight_), False);
        XDrawString(display_, window_, gc_, kMargin, top + lineHeight_ * 3 / 4, lines_[i].c_str(),
                    static_cast<int>(lines_[i].size()));
    }

    // On screen before the key's log line: what the log says arrived, a screenshot shows.
    void show() { XSync(display_, False); }

    static constexpr int kMargin = 8;
    static constexpr std::size_t kKeptLines = 64;
    static constexpr std::size_t kKeptColumns = 256;
    Display* display_;
    Window window_;
    GC gc_;
    XFontStruct* font_;
    int lineHeight_ = 16;
    std::vector<std::string> lines_{1};
};

void logKey(XKeyEvent& event, TypedText& typed) {
    char text[32] = {};
    KeySym keysym = NoSymbol;
    const int length = XLookupString(&event, text, sizeof text - 1, &keysym, nullptr);
    if (event.type == KeyPress) typed.type({text, std::size_t(length)});
    const char* name = keysym != NoSymbol ? XKeysymToString(keysym) : nullptr;
    logLine("%s", keyLine(event.type == KeyPress, event.keycode, event.state,
                          name != nullptr ? name : "NoSymbol", {text, std::size_t(length)})
                      .c_str());
}

// A window manager that starts or restarts reparents the window and maps it again; taking the
// focus at that map can fail with BadMatch while the window is not yet viewable. That one
// failure is harmless; any other error ends the receiver as Xlib's own handler would.
int ignoreRefocusFailure(Display* display, XErrorEvent* error) {
    if (error->error_code == BadMatch && error->request_code == X_SetInputFocus) return 0;
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "receiver: X error %s (request %u)\n", text, error->request_code);
    std::exit(1);
}

// Keymap changes, told as XKB events: Xlib then sends no core MappingNotify for them, and a
// lookup after an unrefreshed change reads the keycode as the map had it before (a spare
// keycode bound just now reads as NoSymbol). The XKB event base; -1 without XKB.
int watchKeymap(Display* display) {
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) return -1;
    constexpr unsigned kChanges = XkbMapNotifyMask | XkbNewKeyboardNotifyMask;
    XkbSelectEvents(display, XkbUseCoreKbd, kChanges, kChanges);
    return event;
}

// A ping goes back to the root window, where the one who asked reads it.
void answerPing(Display* display, XEvent& event, Atom protocols, Atom ping) {
    if (event.xclient.message_type != protocols ||
        static_cast<Atom>(event.xclient.data.l[0]) != ping) {
        return;
    }
    event.xclient.window = DefaultRootWindow(display);
    XSendEvent(display, event.xclient.window, False,
               SubstructureNotifyMask | SubstructureRedirectMask, &event);
    XFlush(display);
}

constexpr std::chrono::seconds kFocusPatience{120};
constexpr int kFocusRetryMs = 100;

// Asks for the focus until the receiver has it. One request is not enough: it fails with
// BadMatch while a window manager's frame is not yet viewable, and a window manager focusing
// another window can overtake it. Asked again only while the focus is elsewhere, so a focus
// already had is never taken twice.
class FocusSeeker {
public:
    FocusSeeker(Display* display, Window window) : display_(display), window_(window) {}

    void seek() {
        seeking_ = true;
        since_ = std::chrono::steady_clock::now();
        askIfElsewhere();
    }

    // Seeking ends with a FocusIn that finds the focus still on the receiver.
    void stop() { seeking_ = false; }

    bool held() const {
        Window focused = None;
        int revert = 0;
        XGetInputFocus(display_, &focused, &revert);
        return focused == window_;
    }

    // Until an event is queued, asking again at each retry while seeking; false once the
    // focus has been sought for longer than its patience.
    bool waitForEvent() {
        while (XPending(display_) == 0) {
            if (seeking_) {
                if (std::chrono::steady_clock::now() - since_ > kFocusPatience) return false;
                askIfElsewhere();
                if (XPending(display_) != 0) break;
            }
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            poll(&connection, 1, seeking_ ? kFocusRetryMs : -1);
        }
        return true;
    }

private:
    void askIfElsewhere() {
        if (held()) return;
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        XFlush(display_);
    }

    Display* display_;
    Window window_;
    bool seeking_ = false;
    std::chrono::steady_clock::time_point since_;
};

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "receiver: cannot open the X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreRefocusFailure);
    const int xkbEvent = watchKeymap(display);
    XSizeHints hints{};
    int gravity = 0;
    XWMGeometry(display, DefaultScreen(display), options.geometry.c_str(), nullptr, 0, &hints,
                &hints.x, &hints.y, &hints.width, &hints.height, &gravity);
    hints.flags = USPosition | USSize | PWinGravity;
    hints.win_gravity = gravity;

    const Window window = XCreateSimpleWindow(
        display, DefaultRootWindow(display), hints.x, hints.y, static_cast<unsigned>(hints.width),
        static_cast<unsigned>(hints.height), 0, BlackPixel(display, DefaultScreen(display)),
        WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, options.name.c_str());
    XSetWMNormalHints(display, window, &hints);
    XWMHints wmHints{};
    wmHints.flags = InputHint;
    wmHints.input = True;
    XSetWMHints(display, window, &wmHints);
    if (options.borderless) askForNoFrame(display, window);
    // It answers pings, as toolkits' windows do: a keypad asks so whether it has read
    // everything sent before.
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    XSetWMProtocols(display, window, &ping, 1);
    XSelectInput(display, window,
                 KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask |
                     ButtonPressMask | ButtonReleaseMask | ExposureMask);
    XMapRaised(display, window);
    TypedText typed(display, window);

    FocusSeeker focus(display, window);
    bool ready = false;
    for (;;) {
        if (!focus.waitForEvent()) {
            std::fprintf(stderr, "receiver: the keyboard focus was not had within %lld s\n",
                         static_cast<long long>(kFocusPatience.count()));
            return 1;
        }
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
            case MapNotify:
                // Mapped anew (first, or by a window manager that started or restarted).
                focus.seek();
                break;
            case FocusIn:
            case FocusOut:
                logLine("%s mode=%s detail=%s", event.type == FocusIn ? "FocusIn" : "FocusOut",
                        modeName(event.xfocus.mode), detailName(event.xfocus.detail));
                if (event.type == FocusIn && focus.held()) {
                    focus.stop();
                    if (!ready) logLine("ready window=0x%lX", window);
                    ready = true;
                }
                break;
            case KeyPress:
            case KeyRelease: logKey(event.xkey, typed); break;
            case Expose:
                if (event.xexpose.count == 0) typed.draw();
                break;
            case MappingNotify:
                // A keymap loaded meanwhile: later keys are looked up in the new one.
                XRefreshKeyboardMapping(&event.xmapping);
                break;
            case ClientMessage: answerPing(display, event, protocols, ping); break;
            case ButtonPress:
            case ButtonRelease:
                logLine("%s root_x=%d root_y=%d",
                        buttonLine(event.type == ButtonPress, event.xbutton.button, event.xbutton.x,
                                   event.xbutton.y)
                            .c_str(),
                        event.xbutton.x_root, event.xbutton.y_root);
                break;
            default:
                if (event.type == xkbEvent) {
                    XkbEvent xkb{};
                    xkb.core = event;
                    XkbRefreshKeyboardMapping(&xkb.map);
                }
                break;
        }
    }
}
