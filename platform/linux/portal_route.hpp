// The desktop portal's route for the keys: its remote-interaction session on the session bus,
// and the keyboard that types through it once the desktop allows it. It lives in the portal
// module (see portal_module.hpp), whose C++ runtime is its own: every call the program makes
// into it, on the route, its keyboard or its source, ends in the module if anything throws.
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

    Keyboard& over(Keyboard& native, KeysymSource& symbols) noexcept override;
    [[nodiscard]] PollSource& source() noexcept override { return source_; }
    void start() noexcept override;
    void finish() noexcept override { remote_->close(); }

private:
    class Keys final : public Keyboard {
    public:
        explicit Keys(PortalKeyboard& keyboard) : keyboard_(keyboard) {}
        void press(VirtualKey key) noexcept override { keyboard_.press(key); }
        void release(VirtualKey key) noexcept override { keyboard_.release(key); }
        void type(const Keystroke& keystroke) noexcept override { keyboard_.type(keystroke); }
        void flush() noexcept override { keyboard_.flush(); }

    private:
        PortalKeyboard& keyboard_;
    };
    class Source final : public PollSource {
    public:
        explicit Source(RemoteDesktop& remote) : remote_(remote) {}
        [[nodiscard]] int descriptor() const noexcept override { return remote_.descriptor(); }
        [[nodiscard]] short events() const noexcept override { return remote_.events(); }
        [[nodiscard]] std::optional<Clock::time_point> deadline() const noexcept override {
            return remote_.deadline();
        }
        void dispatch() noexcept override { remote_.dispatch(); }

    private:
        RemoteDesktop& remote_;
    };

    explicit PortalRoute(std::unique_ptr<RemoteDesktop> remote)
        : remote_(std::move(remote)), source_(*remote_) {}

    std::unique_ptr<RemoteDesktop> remote_;
    Source source_;
    std::optional<PortalKeyboard> keyboard_;
    std::optional<Keys> keys_;
};

}  // namespace tovik::desktop
