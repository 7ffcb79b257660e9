/*
 * Writes what a window manager reads about a window: names, process, decorations, type, state,
 * focus, size and icon. Most functions replace a property outright. Adding a state to a window
 * already managed goes as a client message to the root instead, since the window manager maintains
 * that property from then on. Format-32 data is passed to Xlib as arrays of long, whatever the
 * size of a long.
 */
#include "platform/x11/window/window_properties.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <array>
#include <string>

namespace tovik::x11 {
namespace {

// Atom is an unsigned long, the element Xlib expects for format 32, so the span passes
// unconverted.
void setAtoms(Display* display, Window window, Atom property, std::span<const Atom> values) {
    XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

// EWMH client message to the root window, where the window manager listens.
void sendToWindowManager(Display* display, Window window, Atom type, std::array<long, 5> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (std::size_t i = 0; i < data.size(); ++i) event.xclient.data.l[i] = data[i];
    // The window manager selects substructure redirection on the root, so this mask brings the
    // event to it; the event itself names the window concerned.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

void setIdentity(Display* display, const Atoms& atoms, Window window, std::string_view caption) {
    // XStoreName needs a terminated string, which a string_view does not promise.
    const std::string name(caption);
    XStoreName(display, window, name.c_str());
    // The UTF-8 name for EWMH window managers; its length is in bytes, without the terminator.
    XChangeProperty(display, window, atoms.netWmName, atoms.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(name.data()),
                    static_cast<int>(name.size()));

    XClassHint hint{const_cast<char*>(kResourceName), const_cast<char*>(kResourceClass)};
    XSetClassHint(display, window, &hint);

    // One byte is kept back from gethostname, so the zeroed buffer stays terminated even if the
    // name is cut.
    std::array<char, 256> host{};
    if (gethostname(host.data(), host.size() - 1) == 0) {
        XTextProperty machine{};
        char* text = host.data();
        if (XStringListToTextProperty(&text, 1, &machine) != 0) {
            XSetWMClientMachine(display, window, &machine);
            XFree(machine.value);
        }
    }
    // A long, not a pid_t: Xlib reads a whole long for each format-32 item. The id has meaning
    // only together with the host name set above.
    const long pid = getpid();
    XChangeProperty(display, window, atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

void setBorderless(Display* display, const Atoms& atoms, Window window) {
    // flags, functions, decorations, input mode, status: only the decorations are given.
    constexpr long kDecorationsGiven = 1L << 1;
    // The flags value is 2, so the zero in the third field counts and means no decorations.
    const std::array<long, 5> hints{kDecorationsGiven, 0, 0, 0, 0};
    XChangeProperty(display, window, atoms.motifWmHints, atoms.motifWmHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints.data()),
                    static_cast<int>(hints.size()));
    // left, right, top, bottom
    const std::array<long, 4> noExtents{0, 0, 0, 0};
    XChangeProperty(display, window, atoms.gtkFrameExtents, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(noExtents.data()),
                    static_cast<int>(noExtents.size()));
}

void setUtilityType(Display* display, const Atoms& atoms, Window window) {
    const std::array<Atom, 1> type{atoms.netWmWindowTypeUtility};
    setAtoms(display, window, atoms.netWmWindowType, type);
}

// Replaces the whole list: a state the caller leaves out is dropped.
void setStateProperty(Display* display, const Atoms& atoms, Window window,
                      std::span<const Atom> states) {
    setAtoms(display, window, atoms.netWmState, states);
}

void addState(Display* display, const Atoms& atoms, Window window, Atom state) {
    constexpr long kAdd = 1;
    constexpr long kFromApplication = 1;
    // One state per message, so the second state slot is 0; the window's other states stay as they
    // are.
    sendToWindowManager(display, window, atoms.netWmState,
                        {kAdd, static_cast<long>(state), 0, kFromApplication, 0});
}

void setAcceptsFocus(Display* display, const Atoms& atoms, Window window, bool accepts,
                     FocusRefusal refusal) {
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = accepts ? True : False;
    hints.initial_state = NormalState;
    XSetWMHints(display, window, &hints);
    // Without WM_TAKE_FOCUS, a false input hint alone refuses the focus. With it, the window
    // manager sends a message offering the focus, and the window may leave that unanswered. Both
    // branches replace WM_PROTOCOLS as a whole, so a protocol set elsewhere would be lost.
    if (accepts || refusal == FocusRefusal::HintOnly) {
        XDeleteProperty(display, window, atoms.wmProtocols);
    } else {
        std::array<Atom, 1> protocols{atoms.wmTakeFocus};
        XSetWMProtocols(display, window, protocols.data(), static_cast<int>(protocols.size()));
    }
}

void setPlacement(Display* display, Window window, Point topLeft, int width, int height) {
    XSizeHints hints{};
    // Position and size are marked as the user's choice as well as the program's, since window
    // managers may override the latter.
    hints.flags = USPosition | PPosition | USSize | PSize | PMinSize | PMaxSize | PWinGravity;
    hints.x = topLeft.x;
    hints.y = topLeft.y;
    // Equal minimum and maximum make the window unresizable.
    hints.width = hints.min_width = hints.max_width = width;
    hints.height = hints.min_height = hints.max_height = height;
    hints.win_gravity = NorthWestGravity;
    XSetWMNormalHints(display, window, &hints);
}

void setIcon(Display* display, const Atoms& atoms, Window window,
             const std::vector<unsigned long>& images) {
    // The count is in longs, not bytes; Xlib sends the low 32 bits of each.
    XChangeProperty(display, window, atoms.netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(images.data()),
                    static_cast<int>(images.size()));
}

}  // namespace tovik::x11
