// The desktop portal's remote interaction (org.freedesktop.portal.RemoteDesktop) on the session
// bus, through sd-bus: a session with the keyboard, asked for once the window shows, whose
// keysyms reach every application of a Wayland desktop. Everything runs on the program's one
// loop: the bus's descriptor, events and timeout are a PollSource, and every call is
// asynchronous. Only the portal's own connection is heard: a signal another client sends to
// the keypad's paths changes nothing.
#pragma once

#include <systemd/sd-bus.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/poll_source.hpp"
#include "platform/linux/remote_keys.hpp"
#include "platform/linux/restore_token.hpp"

namespace tovik::desktop {

class RemoteDesktop final : public PollSource, public RemoteKeys {
public:
    // The session bus; nothing where there is none. Nothing is asked of it yet.
    static std::unique_ptr<RemoteDesktop> openBus();

    ~RemoteDesktop() override;  // closes the session, as close() does
    RemoteDesktop(const RemoteDesktop&) = delete;
    RemoteDesktop& operator=(const RemoteDesktop&) = delete;

    // Asks whether the portal offers a keyboard; where it does, creates the session, asks for
    // the keyboard (to persist until revoked, with the restore token kept from before, if any)
    // and starts it. What comes of it reaches the listener from dispatch().
    void start(RemoteKeysListener& listener);

    // Gives the session back to the desktop, now: for every orderly end of the program.
    void close();

    // One key event at a time, the next once the portal has answered the last: the portal
    // handles each call on a thread of its own, so calls that overlap reach its backend in any
    // order (with three in flight a function name's letters came scrambled on GNOME and KDE
    // alike, and a digit's release could go before its press). It answers once it has passed
    // the call on, and the backends keep the order from there.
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
    // The portal's requests, in the order the session needs them; each is answered by its
    // Response signal.
    enum class Step : std::uint8_t { CreateSession, SelectDevices, Start, Done };
    struct Request {
        RemoteDesktop* remote;
        Step step;
    };

    explicit RemoteDesktop(sd_bus* bus);

    void keep(sd_bus_slot* slot) { slots_.emplace_back(slot); }
    void request(Step step, sd_bus_message* call);
    void createSession();
    void selectDevices();
    void startSession();
    void granted(std::uint32_t devices, const std::string& restoreToken);
    void watchBackends();
    void watchOwner(const std::string& uniqueName);
    // The session is over for the keypad: a refusal before the grant, an end after it.
    void stop(const std::string& why);
    void sendNextKey();
    [[nodiscard]] bool fromPortal(sd_bus_message* message) const;

    static int probed(sd_bus_message* reply, void* self, sd_bus_error* error);
    static int answered(sd_bus_message* message, void* request, sd_bus_error* error);
    static int callFailed(sd_bus_message* reply, void* self, sd_bus_error* error);
    static int sessionClosed(sd_bus_message* message, void* self, sd_bus_error* error);
    static int ownerChanged(sd_bus_message* message, void* self, sd_bus_error* error);
    static int namesListed(sd_bus_message* reply, void* self, sd_bus_error* error);
    static int backendIntrospected(sd_bus_message* reply, void* self, sd_bus_error* error);
    static int keySent(sd_bus_message* reply, void* self, sd_bus_error* error);

    std::unique_ptr<sd_bus, BusDeleter> bus_;
    std::string sender_;  // the keypad's unique name as the portal's object paths spell it
    std::string portal_;  // the portal's unique name, once it answered the probe
    std::string sessionPath_;
    RestoreTokenFile tokenFile_;
    RemoteKeysListener* listener_ = nullptr;
    std::array<Request, 3> requests_{};
    Step awaiting_ = Step::CreateSession;
    std::vector<std::string> backends_;  // the portal backends that offer remote interaction
    std::vector<Slot> slots_;
    struct KeyEvent {
        std::uint32_t keysym;
        bool down;
    };
    std::deque<KeyEvent> keys_;  // not sent yet: one goes at a time
    bool keyInFlight_ = false;
    // When the listener hears that the session is allowed (see granted).
    std::optional<Clock::time_point> tellAllowedAt_;
    bool granted_ = false;
    bool sessionOpen_ = false;  // asked for, and neither closed nor gone with the portal
    bool over_ = false;
};

}  // namespace tovik::desktop
