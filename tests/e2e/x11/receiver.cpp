// A normal window that takes the keyboard focus when it appears and logs, one line per event,
// what it receives: the stand-in for the application the keypad types into.
//
//   tovik_x11_receiver [--geometry WxH+X+Y] [--name NAME]
//
// The log format is described in README.md beside this file.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Options {
    std::string geometry = "400x200+40+40";
    std::string name = "Tovik receiver";
};

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--geometry") options.geometry = argv[i + 1];
        if (flag == "--name") options.name = argv[i + 1];
    }
    return options;
}

void logLine(const char* format, auto... args) {
    std::printf(format, args...);
    std::putchar('\n');
    std::fflush(stdout);
}

// Printable ASCII as it is, everything else (and the quote and backslash) as \xHH.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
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

void logKey(XKeyEvent& event) {
    char text[32] = {};
    KeySym keysym = NoSymbol;
    const int length = XLookupString(&event, text, sizeof text - 1, &keysym, nullptr);
    const char* name = keysym != NoSymbol ? XKeysymToString(keysym) : nullptr;
    logLine("%s keycode=%u state=0x%X keysym=%s text=\"%s\"",
            event.type == KeyPress ? "KeyPress" : "KeyRelease", event.keycode, event.state,
            name != nullptr ? name : "NoSymbol", escaped({text, std::size_t(length)}).c_str());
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

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "receiver: cannot open the X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreRefocusFailure);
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
    XSelectInput(display, window,
                 KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask |
                     ButtonPressMask | ButtonReleaseMask);
    XMapRaised(display, window);

    bool ready = false;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
            case MapNotify:
                // With no window manager nobody else gives it the focus.
                XSetInputFocus(display, window, RevertToParent, CurrentTime);
                break;
            case FocusIn:
            case FocusOut:
                logLine("%s mode=%s detail=%s", event.type == FocusIn ? "FocusIn" : "FocusOut",
                        modeName(event.xfocus.mode), detailName(event.xfocus.detail));
                if (event.type == FocusIn && !ready) {
                    ready = true;
                    logLine("ready window=0x%lX", window);
                }
                break;
            case KeyPress:
            case KeyRelease: logKey(event.xkey); break;
            case ButtonPress:
            case ButtonRelease:
                logLine("%s button=%u x=%d y=%d root_x=%d root_y=%d",
                        event.type == ButtonPress ? "ButtonPress" : "ButtonRelease",
                        event.xbutton.button, event.xbutton.x, event.xbutton.y,
                        event.xbutton.x_root, event.xbutton.y_root);
                break;
            default: break;
        }
    }
}
