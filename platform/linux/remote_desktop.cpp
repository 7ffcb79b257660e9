#include "platform/linux/remote_desktop.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace tovik::desktop {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kRemoteDesktop = "org.freedesktop.portal.RemoteDesktop";
constexpr const char* kBus = "org.freedesktop.DBus";
// The portal hands the sessions to a backend of the desktop's (xdg-desktop-portal-gnome, -kde)
// under a name in this namespace; the backend's end takes the session with it, and the portal
// says nothing of it.
constexpr std::string_view kBackendNames = "org.freedesktop.impl.portal.desktop.";
constexpr const char* kBackendRemoteDesktop = "org.freedesktop.impl.portal.RemoteDesktop";
constexpr std::uint32_t kKeyboard = 1;  // the portal's device type bit
// Until the user revokes it: the portal hands back a token for the next start.
constexpr std::uint32_t kPersistUntilRevoked = 2;
// Becomes the last part of the session's object path, so CreateSession must be given the same
// token that start builds the path from.
constexpr const char* kSessionToken = "tovik_keypad";
// How long after the portal's answer the keypad waits before it types: the answer comes as the
// dialog closes, and mutter gives the focus back to the application a moment later; a key
// typed at once went to the closing dialog.
constexpr std::chrono::milliseconds kFocusReturn{500};

struct StepInfo {
    const char* method;
    const char* handleToken;
};
constexpr std::array<StepInfo, 3> kSteps{{{"CreateSession", "tovik_create"},
                                          {"SelectDevices", "tovik_devices"},
                                          {"Start", "tovik_start"}}};

const StepInfo& infoOf(auto step) { return kSteps.at(static_cast<std::size_t>(step)); }

// The Response signal's results, the fields the keypad reads.
struct Results {
    // Starts as a failure code, so results that were never filled in do not pass for success.
    std::uint32_t code = 2;
    std::uint32_t devices = 0;
    std::string restoreToken;
};

// Reads "ua{sv}"; fields of other names are skipped. False when the message is not that.
bool readResults(sd_bus_message* message, Results& results) {
    // An sd-bus message is read front to back, so the code has to be taken before the array of
    // fields can be entered.
    if (sd_bus_message_read(message, "u", &results.code) < 0) return false;
    if (sd_bus_message_enter_container(message, 'a', "{sv}") < 0) return false;
    // Gives 0 at the end of the array, which ends the loop; an empty array is therefore valid and
    // leaves the defaults.
    while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
        const char* name = nullptr;
        if (sd_bus_message_read(message, "s", &name) < 0) return false;
        int read = 0;
        if (std::strcmp(name, "devices") == 0) {
            read = sd_bus_message_read(message, "v", "u", &results.devices);
        } else if (std::strcmp(name, "restore_token") == 0) {
            const char* token = nullptr;
            read = sd_bus_message_read(message, "v", "s", &token);
            // The string sd-bus hands out lives in the message, so it is copied here to outlast
            // the handler.
            if (read >= 0 && token != nullptr) results.restoreToken = token;
        } else {
            // The value has to be consumed even when it is not wanted: an entry can be left only
            // once all of it is read.
            read = sd_bus_message_skip(message, "v");
        }
        if (read < 0 || sd_bus_message_exit_container(message) < 0) return false;
    }
    return sd_bus_message_exit_container(message) >= 0;
}

// What a Response's code means when it is not success.
std::string declined(std::uint32_t code) {
    return code == 1 ? "the user declined" : "the desktop ended the request";
}

// The error a reply carries, in a few words; empty for a method return.
std::string failureOf(sd_bus_message* reply) {
    if (sd_bus_message_is_method_error(reply, nullptr) == 0) return {};
    const sd_bus_error* failure = sd_bus_message_get_error(reply);
    return failure != nullptr && failure->message != nullptr ? failure->message : "an error";
}

// The unique name as the portal spells it in its object paths: ":1.42" -> "1_42".
std::string pathPart(const char* uniqueName) {
    std::string part(uniqueName[0] == ':' ? uniqueName + 1 : uniqueName);
    std::replace(part.begin(), part.end(), '.', '_');
    return part;
}

bool sentBy(sd_bus_message* message, const std::string& name) {
    const char* sender = sd_bus_message_get_sender(message);
    return sender != nullptr && !name.empty() && name == sender;
}

}  // namespace

RemoteDesktop::RemoteDesktop(sd_bus* bus) : bus_(bus), tokenFile_(restoreTokenPath()) {}

RemoteDesktop::~RemoteDesktop() { close(); }

std::unique_ptr<RemoteDesktop> RemoteDesktop::openBus() {
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) return nullptr;
    std::unique_ptr<RemoteDesktop> remote(new RemoteDesktop(bus));
    const char* unique = nullptr;
    if (sd_bus_get_unique_name(bus, &unique) < 0) return nullptr;
    remote->sender_ = pathPart(unique);
    return remote;
}

bool RemoteDesktop::fromPortal(sd_bus_message* message) const { return sentBy(message, portal_); }

void RemoteDesktop::start(RemoteKeysListener& listener) {
    listener_ = &listener;
    sd_bus_slot* probe = nullptr;
    // Starts the portal on the bus where it is not running yet. Its reply names the portal's
    // own connection, the one whose signals count.
    const int sent = sd_bus_call_method_async(bus_.get(), &probe, kPortal, kPortalPath,
                                              "org.freedesktop.DBus.Properties", "Get", probed,
                                              this, "ss", kRemoteDesktop, "AvailableDeviceTypes");
    if (sent < 0) {
        stop(std::string("the desktop portal could not be asked: ") + std::strerror(-sent));
        return;
    }
    keep(probe);
}

int RemoteDesktop::probed(sd_bus_message* reply, void* self, sd_bus_error* /*error*/) {
    auto& remote = *static_cast<RemoteDesktop*>(self);
    if (const std::string failure = failureOf(reply); !failure.empty()) {
        remote.stop("no desktop portal offers it: " + failure);
        return 0;
    }
    std::uint32_t types = 0;
    const char* portal = sd_bus_message_get_sender(reply);
    if (sd_bus_message_read(reply, "v", "u", &types) < 0 || portal == nullptr) {
        remote.stop("the desktop portal's device types were not understood");
        return 0;
    }
    if ((types & kKeyboard) == 0) {
        remote.stop("the desktop portal offers no keyboard");
        return 0;
    }
    remote.portal_ = portal;
    // The portal ending takes the session with it, without a Closed signal.
    remote.watchOwner(portal);
    if (remote.listener_ != nullptr) remote.listener_->asking();
    remote.createSession();
    return 0;
}

void RemoteDesktop::request(Step step, sd_bus_message* call) {
    const StepInfo& info = infoOf(step);
    Request& pending = requests_.at(static_cast<std::size_t>(step));
    pending = {this, step};
    const std::string path =
        std::string(kPortalPath) + "/request/" + sender_ + "/" + info.handleToken;
    // The match goes to the bus before the call does, so no answer can come before it.
    sd_bus_slot* response = nullptr;
    int status = sd_bus_match_signal_async(bus_.get(), &response, nullptr, path.c_str(),
                                           "org.freedesktop.portal.Request", "Response", answered,
                                           nullptr, &pending);
    if (status >= 0) {
        keep(response);
        sd_bus_slot* reply = nullptr;
        status = sd_bus_call_async(bus_.get(), &reply, call, callFailed, this, 0);
        if (status >= 0) keep(reply);
    }
    sd_bus_message_unref(call);
    awaiting_ = step;
    if (status < 0)
        stop(std::string(info.method) + " could not be sent: " + std::strerror(-status));
}

void RemoteDesktop::createSession() {
    sessionPath_ = std::string(kPortalPath) + "/session/" + sender_ + "/" + kSessionToken;
    sd_bus_slot* closed = nullptr;
    if (sd_bus_match_signal_async(bus_.get(), &closed, nullptr, sessionPath_.c_str(),
                                  "org.freedesktop.portal.Session", "Closed", sessionClosed,
                                  nullptr, this) >= 0) {
        keep(closed);
    }
    sd_bus_message* call = nullptr;
    if (sd_bus_message_new_method_call(bus_.get(), &call, kPortal, kPortalPath, kRemoteDesktop,
                                       "CreateSession") < 0 ||
        sd_bus_message_append(call, "a{sv}", 2, "handle_token", "s",
                              infoOf(Step::CreateSession).handleToken, "session_handle_token", "s",
                              kSessionToken) < 0) {
        sd_bus_message_unref(call);
        stop("CreateSession could not be made");
        return;
    }
    sessionOpen_ = true;
    request(Step::CreateSession, call);
}

void RemoteDesktop::selectDevices() {
    const std::string restoreToken = tokenFile_.load();
    sd_bus_message* call = nullptr;
    bool made = sd_bus_message_new_method_call(bus_.get(), &call, kPortal, kPortalPath,
                                               kRemoteDesktop, "SelectDevices") >= 0 &&
                sd_bus_message_append(call, "o", sessionPath_.c_str()) >= 0 &&
                sd_bus_message_open_container(call, 'a', "{sv}") >= 0 &&
                sd_bus_message_append(call, "{sv}{sv}{sv}", "handle_token", "s",
                                      infoOf(Step::SelectDevices).handleToken, "types", "u",
                                      kKeyboard, "persist_mode", "u", kPersistUntilRevoked) >= 0;
    if (made && !restoreToken.empty()) {
        made = sd_bus_message_append(call, "{sv}", "restore_token", "s", restoreToken.c_str()) >= 0;
    }
    if (!made || sd_bus_message_close_container(call) < 0) {
        sd_bus_message_unref(call);
        stop("SelectDevices could not be made");
        return;
    }
    request(Step::SelectDevices, call);
}

void RemoteDesktop::startSession() {
    sd_bus_message* call = nullptr;
    if (sd_bus_message_new_method_call(bus_.get(), &call, kPortal, kPortalPath, kRemoteDesktop,
                                       "Start") < 0 ||
        sd_bus_message_append(call, "osa{sv}", sessionPath_.c_str(), "", 1, "handle_token", "s",
                              infoOf(Step::Start).handleToken) < 0) {
        sd_bus_message_unref(call);
        stop("Start could not be made");
        return;
    }
    request(Step::Start, call);
}

// Every request's Response: the next step on success; a refusal, whenever it comes (a second
// Response after the grant included), ends the session for the keypad.
int RemoteDesktop::answered(sd_bus_message* message, void* request, sd_bus_error* /*error*/) {
    const auto& [remote, step] = *static_cast<const Request*>(request);
    if (!remote->fromPortal(message) || remote->over_) return 0;
    Results results;
    if (!readResults(message, results)) {
        remote->stop(std::string("the portal's answer to ") + infoOf(step).method +
                     " was not understood");
    } else if (results.code != 0) {
        remote->stop(declined(results.code));
    } else if (step == remote->awaiting_) {
        switch (step) {
            case Step::CreateSession: remote->selectDevices(); break;
            case Step::SelectDevices: remote->startSession(); break;
            case Step::Start: remote->granted(results.devices, results.restoreToken); break;
            case Step::Done: break;
        }
    }
    return 0;
}

void RemoteDesktop::granted(std::uint32_t devices, const std::string& restoreToken) {
    awaiting_ = Step::Done;
    // A portal that keeps no sessions gives no token: nothing to keep then.
    if (!restoreToken.empty()) tokenFile_.save(restoreToken);
    if ((devices & kKeyboard) == 0) {
        stop("the desktop granted no keyboard");
        return;
    }
    granted_ = true;
    tellAllowedAt_ = Clock::now() + kFocusReturn;
    watchBackends();
}

// Which backends offer remote interaction: the running ones of the portal's namespace whose
// object has the backend's RemoteDesktop interface (the portal's own choice among them is
// not on the bus). The match goes first: a backend's answer reaches the keypad before the
// news of its end, so no end is missed.
void RemoteDesktop::watchBackends() {
    const std::string rule =
        "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
        "member='NameOwnerChanged',arg0namespace='" +
        std::string(kBackendNames.substr(0, kBackendNames.size() - 1)) + "'";
    sd_bus_slot* owner = nullptr;
    if (sd_bus_add_match_async(bus_.get(), &owner, rule.c_str(), ownerChanged, nullptr, this) >=
        0) {
        keep(owner);
    }
    sd_bus_slot* list = nullptr;
    if (sd_bus_call_method_async(bus_.get(), &list, kBus, "/org/freedesktop/DBus", kBus,
                                 "ListNames", namesListed, this, "") >= 0) {
        keep(list);
    }
}

int RemoteDesktop::namesListed(sd_bus_message* reply, void* self, sd_bus_error* /*error*/) {
    auto& remote = *static_cast<RemoteDesktop*>(self);
    if (sd_bus_message_enter_container(reply, 'a', "s") < 0) return 0;
    const char* name = nullptr;
    while (sd_bus_message_read(reply, "s", &name) > 0) {
        if (std::string_view(name).starts_with(kBackendNames)) {
            sd_bus_slot* introspected = nullptr;
            if (sd_bus_call_method_async(remote.bus_.get(), &introspected, name, kPortalPath,
                                         "org.freedesktop.DBus.Introspectable", "Introspect",
                                         backendIntrospected, self, "") >= 0) {
                remote.keep(introspected);
            }
        }
    }
    return 0;
}

int RemoteDesktop::backendIntrospected(sd_bus_message* reply, void* self, sd_bus_error* /*error*/) {
    const char* description = nullptr;
    if (!failureOf(reply).empty() || sd_bus_message_read(reply, "s", &description) < 0) return 0;
    if (std::strstr(description, kBackendRemoteDesktop) == nullptr) return 0;
    // Known by the unique name the reply comes from: the one its names lose when it ends.
    if (const char* backend = sd_bus_message_get_sender(reply)) {
        static_cast<RemoteDesktop*>(self)->backends_.emplace_back(backend);
    }
    return 0;
}

// Hears when the connection of that unique name leaves the bus.
void RemoteDesktop::watchOwner(const std::string& uniqueName) {
    const std::string rule =
        "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
        "member='NameOwnerChanged',arg0='" +
        uniqueName + "'";
    sd_bus_slot* owner = nullptr;
    if (sd_bus_add_match_async(bus_.get(), &owner, rule.c_str(), ownerChanged, nullptr, this) >=
        0) {
        keep(owner);
    }
}

// The reply to one of the requests: only an error is news, the answer itself comes as Response.
int RemoteDesktop::callFailed(sd_bus_message* reply, void* self, sd_bus_error* /*error*/) {
    if (const std::string failure = failureOf(reply); !failure.empty()) {
        static_cast<RemoteDesktop*>(self)->stop("the portal answered: " + failure);
    }
    return 0;
}

int RemoteDesktop::sessionClosed(sd_bus_message* message, void* self, sd_bus_error* /*error*/) {
    auto& remote = *static_cast<RemoteDesktop*>(self);
    if (!remote.fromPortal(message)) return 0;
    remote.sessionOpen_ = false;
    remote.stop("the desktop closed the session");
    return 0;
}

int RemoteDesktop::ownerChanged(sd_bus_message* message, void* self, sd_bus_error* /*error*/) {
    auto& remote = *static_cast<RemoteDesktop*>(self);
    const char* name = nullptr;
    const char* before = nullptr;
    const char* after = nullptr;
    // Only a name leaving the bus counts, as the bus itself tells it.
    if (!sentBy(message, kBus) || sd_bus_message_read(message, "sss", &name, &before, &after) < 0 ||
        *after != '\0') {
        return 0;
    }
    if (remote.portal_ == name) {
        remote.sessionOpen_ = false;
        remote.stop("the desktop portal ended");
    } else if (std::find(remote.backends_.begin(), remote.backends_.end(), before) !=
               remote.backends_.end()) {
        remote.stop("the desktop portal's backend ended");
    }
    return 0;
}

void RemoteDesktop::stop(const std::string& why) {
    if (over_) return;
    over_ = true;
    tellAllowedAt_.reset();
    keys_.clear();
    close();
    if (listener_ == nullptr) return;
    if (granted_) {
        listener_->ended(why);
    } else {
        listener_->refused(why);
    }
}

void RemoteDesktop::close() {
    if (!sessionOpen_) return;
    sessionOpen_ = false;
    // Sent without waiting for the answer, and written out at once: the program may end next.
    sd_bus_call_method_async(bus_.get(), nullptr, kPortal, sessionPath_.c_str(),
                             "org.freedesktop.portal.Session", "Close", nullptr, nullptr, "");
    sd_bus_flush(bus_.get());
}

void RemoteDesktop::sendKeysym(std::uint32_t keysym, bool down) {
    if (!granted_ || over_) return;
    keys_.push_back({keysym, down});
    if (!keyInFlight_) sendNextKey();
}

void RemoteDesktop::sendNextKey() {
    if (!granted_ || over_ || keys_.empty()) return;
    const KeyEvent key = keys_.front();
    keys_.pop_front();
    const int sent = sd_bus_call_method_async(
        bus_.get(), nullptr, kPortal, kPortalPath, kRemoteDesktop, "NotifyKeyboardKeysym", keySent,
        this, "oa{sv}iu", sessionPath_.c_str(), 0, static_cast<std::int32_t>(key.keysym),
        key.down ? 1U : 0U);
    if (sent < 0) {
        stop(std::string("a key could not be sent: ") + std::strerror(-sent));
        return;
    }
    keyInFlight_ = true;
}

int RemoteDesktop::keySent(sd_bus_message* reply, void* self, sd_bus_error* /*error*/) {
    auto& remote = *static_cast<RemoteDesktop*>(self);
    remote.keyInFlight_ = false;
    if (const std::string failure = failureOf(reply); !failure.empty()) {
        remote.stop("the portal refused a key: " + failure);
        return 0;
    }
    remote.sendNextKey();
    sd_bus_flush(remote.bus_.get());
    return 0;
}

void RemoteDesktop::flush() {
    if (granted_ && !over_) sd_bus_flush(bus_.get());
}

int RemoteDesktop::descriptor() const {
    // Once the session is over nothing on the bus concerns the keypad, and a connection that is
    // gone would report a hang-up at every wait.
    return over_ ? -1 : sd_bus_get_fd(bus_.get());
}

short RemoteDesktop::events() const {
    const int wanted = over_ ? 0 : sd_bus_get_events(bus_.get());
    if (wanted < 0) return 0;
    return static_cast<short>(wanted);
}

// The earlier of the focus wait and sd-bus's own timeout: with the first due in 0.5 s and the
// second in 20 s, the loop wakes after 0.5 s. Nothing once the session is over.
std::optional<PollSource::Clock::time_point> RemoteDesktop::deadline() const {
    if (over_) return std::nullopt;
    std::optional<Clock::time_point> due = tellAllowedAt_;
    std::uint64_t usec = 0;
    // The time is absolute on the monotonic clock, the one steady_clock reads on Linux, so it
    // needs no offset. UINT64_MAX means no timeout; 0, for messages already waiting, becomes a
    // time long past and wakes the loop at once.
    if (sd_bus_get_timeout(bus_.get(), &usec) >= 0 && usec != UINT64_MAX) {
        const Clock::time_point bus{std::chrono::microseconds(usec)};
        due = due ? std::min(*due, bus) : bus;
    }
    return due;
}

void RemoteDesktop::dispatch() {
    while (!over_) {
        const int processed = sd_bus_process(bus_.get(), nullptr);
        if (processed < 0) {
            sessionOpen_ = false;
            stop(std::string("the session bus was lost: ") + std::strerror(-processed));
            return;
        }
        if (processed == 0) break;
    }
    if (tellAllowedAt_ && Clock::now() >= *tellAllowedAt_) {
        tellAllowedAt_.reset();
        if (listener_ != nullptr) listener_->allowed();
    }
}

}  // namespace tovik::desktop
