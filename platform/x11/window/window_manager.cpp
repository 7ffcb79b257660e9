/*
 * Answers from properties on the server: first whether a window manager is alive, then whether its
 * feature list holds the atom. A question costs up to three property reads, each a round trip.
 */
#include "platform/x11/window/window_manager.hpp"

#include <X11/Xatom.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/x11/error_trap.hpp"

namespace tovik::x11 {
namespace {

std::vector<unsigned long> longsOf(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // The length counts 32-bit units, so at most 4096 values come back. A missing property reports
    // type None and ends as an empty list, like one of another type.
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format,
                           &count, &remaining, &data) == Success &&
        actualType == type && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data != nullptr) XFree(data);
    return values;
}

std::optional<Window> checkWindowOf(Display* display, const Atoms& atoms, Window window) {
    const auto ids = longsOf(display, window, atoms.netSupportingWmCheck, XA_WINDOW);
    if (ids.empty()) return std::nullopt;
    return static_cast<Window>(ids.front());
}

bool windowManagerRunning(Display* display, const Atoms& atoms) {
    // A window manager that died leaves its check window id behind on the root.
    const ErrorTrap trap(display);
    const auto check = checkWindowOf(display, atoms, DefaultRootWindow(display));
    // The id may name a destroyed window, and reading that raises BadWindow, which ends the
    // program under Xlib's default handler. An absent answer never equals the id.
    return check && checkWindowOf(display, atoms, *check) == check;
}

}  // namespace

bool windowManagerSupports(Display* display, const Atoms& atoms, Atom feature) {
    if (!windowManagerRunning(display, atoms)) return false;
    const auto supported =
        longsOf(display, DefaultRootWindow(display), atoms.netSupported, XA_ATOM);
    return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

}  // namespace tovik::x11
