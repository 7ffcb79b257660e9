/*
 * Settles whether the server is Xwayland with one round trip where it can: a server that announces
 * the extension is recognised at once, and otherwise the RandR output names are read until one
 * starts with XWAYLAND.
 */
#include "platform/x11/window/xwayland.hpp"

#include <X11/extensions/Xrandr.h>

#include <string_view>

namespace tovik::x11 {
namespace {

bool namesXwaylandOutputs(Display* display) {
    int event = 0, error = 0;
    if (XRRQueryExtension(display, &event, &error) == False) return false;
    // The Current form returns what the server already knows; XRRGetScreenResources may probe the
    // hardware first, which can be slow.
    XRRScreenResources* screen = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (screen == nullptr) return false;
    bool named = false;
    for (int i = 0; i < screen->noutput && !named; ++i) {
        XRROutputInfo* output = XRRGetOutputInfo(display, screen, screen->outputs[i]);
        if (output == nullptr) continue;
        named = std::string_view(output->name, static_cast<std::size_t>(output->nameLen))
                    .starts_with("XWAYLAND");
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(screen);
    return named;
}

}  // namespace

bool isXwayland(Display* display) {
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(display, "XWAYLAND", &opcode, &event, &error) != False ||
           namesXwaylandOutputs(display);
}

}  // namespace tovik::x11
