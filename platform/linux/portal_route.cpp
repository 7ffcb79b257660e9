/*
 * Ties the bus connection to the keyboard that listens to it; start() does nothing unless over()
 * came first.
 */
#include "platform/linux/portal_route.hpp"

namespace tovik::desktop {

std::unique_ptr<PortalRoute> PortalRoute::open() {
    auto remote = RemoteDesktop::openBus();
    if (!remote) return nullptr;
    return std::unique_ptr<PortalRoute>(new PortalRoute(std::move(remote)));
}

Keyboard& PortalRoute::over(Keyboard& native, KeysymSource& symbols) noexcept {
    // The inner emplace runs first, since Keys keeps a reference to its result.
    return keys_.emplace(keyboard_.emplace(*remote_, symbols, native));
}

void PortalRoute::start() noexcept {
    if (keyboard_) remote_->start(*keyboard_);
}

}  // namespace tovik::desktop
