// The portal module's one export. Its name is kOpenPortalRoute.
#include "platform/linux/portal_module.hpp"

#include <type_traits>

#include "platform/linux/portal_route.hpp"

extern "C" __attribute__((visibility("default"))) tovik::desktop::KeyboardRoute*
tovik_open_portal_route() noexcept {
    static_assert(
        std::is_same_v<decltype(&tovik_open_portal_route), tovik::desktop::OpenPortalRoute>);
    return tovik::desktop::PortalRoute::open().release();
}
