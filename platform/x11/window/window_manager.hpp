// What the running window manager, if any, offers: found anew on each question, since a
// window manager can start or stop while the keypad runs.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "platform/x11/window/atoms.hpp"

namespace tovik::x11 {

// A live EWMH window manager (the root's _NET_SUPPORTING_WM_CHECK window exists and names
// itself) that lists the feature in _NET_SUPPORTED.
bool windowManagerSupports(Display* display, const Atoms& atoms, Atom feature);

// How the keypad lives under the running window manager, known by the name it gives itself.
enum class KeypadHandling : std::uint8_t {
    // Managed, and moved by the window manager's own move where it offers one.
    Managed,
    // Managed, but moved by the program: the window manager ignores _NET_WM_MOVERESIZE_CANCEL,
    // so a tap whose release comes before it takes the pointer leaves it moving the window, or
    // holding its grab, until the next click.
    ManagedOwnMove,
    // Override-redirect, out of the window manager's hands, and moved by the program: the
    // window manager counts the keypad as its focused window at its map and at every click
    // although it refuses the focus, and its bindings then act on the keypad.
    Unmanaged,
};
KeypadHandling keypadHandling(Display* display, const Atoms& atoms);

}  // namespace tovik::x11
