// The portal module: the desktop portal's route with sd-bus and everything it needs, in a
// shared object of its own that the program loads only in a Wayland session, so that X11 and
// wlroots starts map none of libsystemd and its libraries. Its one export opens the route.
#pragma once

#include "platform/linux/keyboard_route.hpp"

namespace tovik::desktop {

// The route, owned by the caller, or nothing where there is no session bus.
using OpenPortalRoute = KeyboardRoute* (*)() noexcept;
inline constexpr const char* kOpenPortalRoute = "tovik_open_portal_route";
inline constexpr const char* kPortalModuleName = "tovik-portal.so";

}  // namespace tovik::desktop
