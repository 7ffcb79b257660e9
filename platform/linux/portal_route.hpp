// The desktop portal's route for the keys: its remote-interaction session on the session bus,
// and the keyboard that types through it once the desktop allows it.
#pragma once

#include <memory>
#include <optional>

#include "platform/linux/keyboard_route.hpp"
#include "platform/linux/portal_keyboard.hpp"
#include "platform/linux/remote_desktop.hpp"

namespace tovik::desktop {

class PortalRoute final : public KeyboardRoute {
public:
    // Nothing where there is no session bus; whether a portal is there is asked by start().
    static std::unique_ptr<PortalRoute> open();

    Keyboard& over(Keyboard& native, KeysymSource& symbols) override;
    [[nodiscard]] PollSource& source() override { return *remote_; }
    void start() override;
    void finish() override { remote_->close(); }

private:
    explicit PortalRoute(std::unique_ptr<RemoteDesktop> remote) : remote_(std::move(remote)) {}

    std::unique_ptr<RemoteDesktop> remote_;
    std::optional<PortalKeyboard> keyboard_;
};

}  // namespace tovik::desktop
