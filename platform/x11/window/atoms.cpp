/*
 * Asks the X server for the window's atoms in a single call and stores each in its member through
 * a table of names and member pointers. A failed call throws, so an Atoms object that exists has
 * all its members set.
 */
#include "platform/x11/window/atoms.hpp"

#include <array>
#include <stdexcept>
#include <utility>

namespace tovik::x11 {

Atoms::Atoms(Display* display) {
    using Named = std::pair<const char*, Atom Atoms::*>;
    // Each row ties a name to its member, so the order is free and the arrays below take their
    // size from the table. A new atom needs a member and a row here.
    static constexpr std::array kNames{
        Named{"UTF8_STRING", &Atoms::utf8String},
        Named{"_NET_WM_NAME", &Atoms::netWmName},
        Named{"_NET_WM_PID", &Atoms::netWmPid},
        Named{"_NET_WM_ICON", &Atoms::netWmIcon},
        Named{"_NET_WM_WINDOW_TYPE", &Atoms::netWmWindowType},
        Named{"_NET_WM_WINDOW_TYPE_UTILITY", &Atoms::netWmWindowTypeUtility},
        Named{"_NET_WM_STATE", &Atoms::netWmState},
        Named{"_NET_WM_STATE_ABOVE", &Atoms::netWmStateAbove},
        Named{"_NET_WM_STATE_SKIP_TASKBAR", &Atoms::netWmStateSkipTaskbar},
        Named{"_NET_WM_STATE_SKIP_PAGER", &Atoms::netWmStateSkipPager},
        Named{"_NET_WM_MOVERESIZE", &Atoms::netWmMoveResize},
        Named{"_NET_SUPPORTED", &Atoms::netSupported},
        Named{"_NET_SUPPORTING_WM_CHECK", &Atoms::netSupportingWmCheck},
        Named{"_MOTIF_WM_HINTS", &Atoms::motifWmHints},
        Named{"_GTK_FRAME_EXTENTS", &Atoms::gtkFrameExtents},
        Named{"WM_PROTOCOLS", &Atoms::wmProtocols},
        Named{"WM_TAKE_FOCUS", &Atoms::wmTakeFocus},
        Named{"WM_STATE", &Atoms::wmState},
    };
    std::array<char*, kNames.size()> names{};
    // XInternAtoms takes non-const strings but does not write to them.
    for (std::size_t i = 0; i < kNames.size(); ++i) names[i] = const_cast<char*>(kNames[i].first);
    std::array<Atom, kNames.size()> atoms{};
    // False makes the server create names it does not know yet, so 0 means a failure, not a
    // missing name.
    if (XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data()) ==
        0) {
        throw std::runtime_error("the X server would not name the window properties");
    }
    for (std::size_t i = 0; i < kNames.size(); ++i) this->*kNames[i].second = atoms[i];
}

}  // namespace tovik::x11
