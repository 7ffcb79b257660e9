// The desktop portal's remote interaction (org.freedesktop.portal.RemoteDesktop) on the session
// bus, through sd-bus: a session with the keyboard, asked for once at the start, whose keysyms
// reach every application of a Wayland desktop. Everything runs on the program's one loop: the
// bus's descriptor, events and timeout are a PollSource, and every call is asynchronous but the
// probe before the loop.
#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/poll_source.hpp"
#include "platform/linux/remote_keys.hpp"

namespace tovik::desktop {

class RemoteDesktop final : public PollSource, public RemoteKeys {
public:
    // A connection to the session bus where the portal offers remote interaction with a
    // keyboard; nothing otherwise (no bus, no portal, no RemoteDesktop, no keyboard).
    static std::unique_ptr<RemoteDesktop> openIfOffered();

    ~RemoteDesktop() override;  // closes the session
    RemoteDesktop(const RemoteDesktop&) = delete;
    RemoteDesktop& operator=(const RemoteDesktop&) = delete;

    // Creates the session, asks for the keyboard (to persist until revoked, with the restore
    // token kept from before, if any) and starts it; what comes of it reaches the listener from
    // dispatch().
    void start(RemoteKeysListener& listener);

    // One key event at a time, the next once the portal has answered the last: the portal
    // handles each call on a thread of its own, so calls sent together reach the compositor in
    // any order (a function name's letters came scrambled).
    void sendKeysym(std::uint32_t keysym, bool down) override;
    void flush() override;

    [[nodiscard]] int descriptor() const override;
    [[nodiscard]] short events() const override;
    [[nodiscard]] std::optional<Clock::time_point> deadline() const override;
    void dispatch() override;

private:
    struct BusDeleter {
        void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
    };
    struct SlotDeleter {
        void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
    };
    using Slot = std::unique_ptr<sd_bus_slot, SlotDeleter>;

    explicit RemoteDesktop(sd_bus* bus);

    // The portal's answer to the request made with token comes as its Response signal.
    void request(const char* method, const std::string& token,
                 int (*answered)(sd_bus_message*, void*, sd_bus_error*), sd_bus_message* call);
    [[nodiscard]] std::string requestPath(const std::string& token) const;
    void selectDevices();
    void startSession();
    void refuse(const std::string& why);
    void end(const std::string& why);
    void sendNextKey();

    static int sessionCreated(sd_bus_message* message, void* self, sd_bus_error* error);
    static int devicesSelected(sd_bus_message* message, void* self, sd_bus_error* error);
    static int sessionStarted(sd_bus_message* message, void* self, sd_bus_error* error);
    static int callFailed(sd_bus_message* message, void* self, sd_bus_error* error);
    static int sessionClosed(sd_bus_message* message, void* self, sd_bus_error* error);
    static int keySent(sd_bus_message* message, void* self, sd_bus_error* error);
    static int portalOwnerChanged(sd_bus_message* message, void* self, sd_bus_error* error);

    std::unique_ptr<sd_bus, BusDeleter> bus_;
    std::string sender_;  // the unique name as the portal's object paths spell it
    std::string sessionPath_;
    std::filesystem::path tokenFile_;
    RemoteKeysListener* listener_ = nullptr;
    std::vector<Slot> slots_;
    struct KeyEvent {
        std::uint32_t keysym;
        bool down;
    };
    std::deque<KeyEvent> keys_;  // not sent yet: one goes at a time
    bool keyInFlight_ = false;
    // When the listener hears that the session is allowed (see sessionStarted).
    std::optional<Clock::time_point> tellAllowedAt_;
    bool active_ = false;
    bool over_ = false;
};

}  // namespace tovik::desktop
