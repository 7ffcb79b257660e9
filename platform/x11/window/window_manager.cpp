#include "platform/x11/window/window_manager.hpp"

#include <X11/Xatom.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/x11/error_trap.hpp"
#include "platform/x11/window_property.hpp"

namespace tovik::x11 {
namespace {

struct NamedHandling {
    std::string_view name;  // the first word of the window manager's _NET_WM_NAME
    KeypadHandling handling;
};

// Every other window manager, and none, gets KeypadHandling::Managed.
// clang-format off
constexpr std::array kHandlings{
    NamedHandling{"i3",    KeypadHandling::Unmanaged},
    NamedHandling{"IceWM", KeypadHandling::ManagedOwnMove},
    NamedHandling{"Xfwm4", KeypadHandling::ManagedOwnMove},
};
// clang-format on

std::optional<Window> checkWindowOf(Display* display, const Atoms& atoms, Window window) {
    const auto ids = readLongs(display, window, atoms.netSupportingWmCheck, XA_WINDOW);
    if (ids.empty()) return std::nullopt;
    return static_cast<Window>(ids.front());
}

// The running window manager's check window: a window manager that died leaves its id behind
// on the root.
std::optional<Window> liveCheckWindow(Display* display, const Atoms& atoms) {
    const ErrorTrap trap(display);
    const auto check = checkWindowOf(display, atoms, DefaultRootWindow(display));
    if (!check || checkWindowOf(display, atoms, *check) != check) return std::nullopt;
    return check;
}

}  // namespace

bool windowManagerSupports(Display* display, const Atoms& atoms, Atom feature) {
    if (!liveCheckWindow(display, atoms)) return false;
    const auto supported =
        readLongs(display, DefaultRootWindow(display), atoms.netSupported, XA_ATOM);
    return std::ranges::find(supported, feature) != supported.end();
}

KeypadHandling keypadHandling(Display* display, const Atoms& atoms) {
    const auto check = liveCheckWindow(display, atoms);
    if (!check) return KeypadHandling::Managed;
    std::string name;
    {
        const ErrorTrap trap(display);  // the window manager may have gone since
        name = readText(display, *check, atoms.netWmName, atoms.utf8String);
    }
    const std::string_view firstWord = std::string_view(name).substr(0, name.find(' '));
    const auto* known = std::ranges::find(kHandlings, firstWord, &NamedHandling::name);
    return known != kHandlings.end() ? known->handling : KeypadHandling::Managed;
}

}  // namespace tovik::x11
