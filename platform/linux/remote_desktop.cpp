/*
 * Opens a keyboard session with the desktop portal over the user's D-Bus and sends keysyms through
 * it. Setup is a chain of asynchronous requests, CreateSession, SelectDevices and Start, where the
 * handler of one answer makes the next call. The handlers run inside dispatch, which the program's
 * loop calls as descriptor, events and deadline ask. Once Start grants a keyboard, the listener
 * hears of it after a short wait, and key events then go out one at a time. A failure at any step
 * goes through refuse or end, which set over_; after that the bus is no longer processed.
 */
#include "platform/linux/remote_desktop.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/linux/restore_token.hpp"

namespace tovik::desktop {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kRemoteDesktop = "org.freedesktop.portal.RemoteDesktop";
constexpr std::uint32_t kKeyboard = 1;  // the portal's device type bit
// Until the user revokes it: the portal hands back a token for the next start.
constexpr std::uint32_t kPersistUntilRevoked = 2;
// Becomes the last part of the session's object path, so CreateSession must be given the same
// token that start builds the path from.
constexpr const char* kSessionToken = "tovik_keypad";
// How long after the portal's answer the keypad waits before it types: the answer comes as the
// dialog closes, and mutter gives the focus back to the application a moment later; a key
// typed at once went to the closing dialog (the first of two waiting clicks was lost, 1 run of
// 50 under load).
constexpr std::chrono::milliseconds kFocusReturn{500};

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

// The unique name as the portal spells it in its object paths: ":1.42" -> "1_42".
std::string pathPart(const char* uniqueName) {
    std::string part(uniqueName[0] == ':' ? uniqueName + 1 : uniqueName);
    std::replace(part.begin(), part.end(), '.', '_');
    return part;
}

}  // namespace

RemoteDesktop::RemoteDesktop(sd_bus* bus) : bus_(bus), tokenFile_(restoreTokenPath()) {}

RemoteDesktop::~RemoteDesktop() {
    // An empty path means start was never called, so there is no session to close; once over_ is
    // set, none is closed either.
    if (sessionPath_.empty() || over_) return;
    // Sent without waiting for the answer; the connection's close flushes it out.
    sd_bus_call_method_async(bus_.get(), nullptr, kPortal, sessionPath_.c_str(),
                             "org.freedesktop.portal.Session", "Close", nullptr, nullptr, "");
}

// Gives null where there is no user bus, no portal, or a portal that offers no keyboard. These
// calls wait for their answers, unlike those of the session itself. The listener is not involved
// yet; start brings it in.
std::unique_ptr<RemoteDesktop> RemoteDesktop::openIfOffered() {
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) return nullptr;
    // The object takes the connection at once, so the early returns below need no clean-up of
    // their own, and with no session path yet its destructor sends no Close.
    std::unique_ptr<RemoteDesktop> remote(new RemoteDesktop(bus));
    sd_bus_error error{};  // SD_BUS_ERROR_NULL, without its C compound literal
    std::uint32_t types = 0;
    // Starts the portal on the bus where it is not running yet.
    const int got = sd_bus_get_property_trivial(bus, kPortal, kPortalPath, kRemoteDesktop,
                                                "AvailableDeviceTypes", &error, 'u', &types);
    sd_bus_error_free(&error);
    // Other device bits do not matter: 7 & 1 is 1 and passes, 6 & 1 is 0 and gives null.
    if (got < 0 || (types & kKeyboard) == 0) return nullptr;
    const char* unique = nullptr;
    if (sd_bus_get_unique_name(bus, &unique) < 0) return nullptr;
    remote->sender_ = pathPart(unique);
    return remote;
}

// The portal builds a request's path from the caller's name and the handle_token, so the path is
// known before the call is made: sender "1_42" and token "tovik_create" give a path ending in
// /request/1_42/tovik_create. The token must equal the handle_token in the call.
std::string RemoteDesktop::requestPath(const std::string& token) const {
    return std::string(kPortalPath) + "/request/" + sender_ + "/" + token;
}

// Sends one portal call and arranges for both of its outcomes: answered gets the Response signal,
// callFailed the method's own reply. Only the reply is under sd-bus's call timeout, so the user
// may take any time over a dialog. It takes over the caller's reference to call and releases it on
// success and failure alike.
void RemoteDesktop::request(const char* method, const std::string& token,
                            int (*answered)(sd_bus_message*, void*, sd_bus_error*),
                            sd_bus_message* call) {
    // The match goes to the bus before the call does, so no answer can come before it.
    sd_bus_slot* response = nullptr;
    int status = sd_bus_match_signal_async(
        bus_.get(), &response, nullptr, requestPath(token).c_str(),
        "org.freedesktop.portal.Request", "Response", answered, nullptr, this);
    if (status >= 0) {
        // The slot is kept because releasing it would withdraw the match, and the answer would
        // then reach no handler.
        slots_.emplace_back(response);
        sd_bus_slot* reply = nullptr;
        status = sd_bus_call_async(bus_.get(), &reply, call, callFailed, this, 0);
        if (status >= 0) slots_.emplace_back(reply);
    }
    sd_bus_message_unref(call);
    if (status < 0) refuse(std::string(method) + " could not be sent: " + std::strerror(-status));
}

// Begins the chain and returns without waiting for it. Call it once, after openIfOffered has set
// the sender name that the paths contain.
void RemoteDesktop::start(RemoteKeysListener& listener) {
    // Set before anything can fail, since refuse may tell the listener while start is still
    // running.
    listener_ = &listener;
    // Worked out from the token rather than read from the answer, so that the Closed match below
    // can be asked for before the session exists.
    sessionPath_ = std::string(kPortalPath) + "/session/" + sender_ + "/" + kSessionToken;
    sd_bus_slot* closed = nullptr;
    if (sd_bus_match_signal_async(bus_.get(), &closed, nullptr, sessionPath_.c_str(),
                                  "org.freedesktop.portal.Session", "Closed", sessionClosed,
                                  nullptr, this) >= 0) {
        slots_.emplace_back(closed);
    }
    // The portal ending takes the session with it, without a Closed signal.
    sd_bus_slot* owner = nullptr;
    if (sd_bus_add_match_async(bus_.get(), &owner,
                               "type='signal',sender='org.freedesktop.DBus',"
                               "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
                               "arg0='org.freedesktop.portal.Desktop'",
                               portalOwnerChanged, nullptr, this) >= 0) {
        slots_.emplace_back(owner);
    }
    const std::string token = "tovik_create";
    sd_bus_message* call = nullptr;
    if (sd_bus_message_new_method_call(bus_.get(), &call, kPortal, kPortalPath, kRemoteDesktop,
                                       "CreateSession") < 0 ||
        sd_bus_message_append(call, "a{sv}", 2, "handle_token", "s", token.c_str(),
                              "session_handle_token", "s", kSessionToken) < 0) {
        // Where the message itself could not be made, call is still null, which sd-bus accepts
        // here.
        sd_bus_message_unref(call);
        refuse("CreateSession could not be made");
        return;
    }
    request("CreateSession", token, sessionCreated, call);
}

// Second step: asks for the keyboard only and for a grant that lasts. The options array is opened
// by hand because its length varies with the restore token.
void RemoteDesktop::selectDevices() {
    const std::string token = "tovik_devices";
    const std::string restoreToken = loadRestoreToken(tokenFile_);
    sd_bus_message* call = nullptr;
    bool made =
        sd_bus_message_new_method_call(bus_.get(), &call, kPortal, kPortalPath, kRemoteDesktop,
                                       "SelectDevices") >= 0 &&
        sd_bus_message_append(call, "o", sessionPath_.c_str()) >= 0 &&
        sd_bus_message_open_container(call, 'a', "{sv}") >= 0 &&
        sd_bus_message_append(call, "{sv}{sv}{sv}", "handle_token", "s", token.c_str(), "types",
                              "u", kKeyboard, "persist_mode", "u", kPersistUntilRevoked) >= 0;
    // Without a saved token the field is left out altogether, and the portal treats the request as
    // a new one.
    if (made && !restoreToken.empty()) {
        made = sd_bus_message_append(call, "{sv}", "restore_token", "s", restoreToken.c_str()) >= 0;
    }
    // An array left open would make the message unfit to send, so closing it counts as part of
    // making it.
    if (!made || sd_bus_message_close_container(call) < 0) {
        sd_bus_message_unref(call);
        refuse("SelectDevices could not be made");
        return;
    }
    request("SelectDevices", token, devicesSelected, call);
}

// Third step, the one whose answer carries the granted devices and the token for the next start.
// The 1 in the arguments is the number of entries in the options array.
void RemoteDesktop::startSession() {
    const std::string token = "tovik_start";
    sd_bus_message* call = nullptr;
    if (sd_bus_message_new_method_call(bus_.get(), &call, kPortal, kPortalPath, kRemoteDesktop,
                                       "Start") < 0 ||
        sd_bus_message_append(call, "osa{sv}", sessionPath_.c_str(), "", 1, "handle_token", "s",
                              token.c_str()) < 0) {
        sd_bus_message_unref(call);
        refuse("Start could not be made");
        return;
    }
    request("Start", token, sessionStarted, call);
}

// Each of these static handlers gets the object back through self, as request passed it. They
// return 0 after a failure too, because the failure has already gone to the listener through
// refuse.
int RemoteDesktop::sessionCreated(sd_bus_message* message, void* self, sd_bus_error* /*error*/) {
    auto& remote = *static_cast<RemoteDesktop*>(self);
    Results results;
    if (!readResults(message, results)) {
        remote.refuse("the portal's answer to CreateSession was not understood");
    } else if (results.code != 0) {
        remote.refuse(declined(results.code));
    } else {
        remote.selectDevices();
    }
    return 0;
}

int RemoteDesktop::devicesSelected(sd_bus_message* message, void* self, sd_bus_error* /*error*/) {
    auto& remote = *static_cast<RemoteDesktop*>(self);
    Results results;
    if (!readResults(message, results)) {
        remote.refuse("the portal's answer to SelectDevices was not understood");
    } else if (results.code != 0) {
        remote.refuse(declined(results.code));
    } else {
        remote.startSession();
    }
    return 0;
}

int RemoteDesktop::sessionStarted(sd_bus_message* message, void* self, sd_bus_error* /*error*/) {
    auto& remote = *static_cast<RemoteDesktop*>(self);
    Results results;
    if (!readResults(message, results)) {
        remote.refuse("the portal's answer to Start was not understood");
        return 0;
    }
    if (results.code != 0) {
        remote.refuse(declined(results.code));
        return 0;
    }
    // A portal that keeps no sessions gives no token: nothing to keep then.
    if (!results.restoreToken.empty()) saveRestoreToken(remote.tokenFile_, results.restoreToken);
    // What was granted may be less than what was asked for, so success alone does not prove there
    // is a keyboard.
    if ((results.devices & kKeyboard) == 0) {
        remote.refuse("the desktop granted no keyboard");
        return 0;
    }
    // Keys are accepted from here on, but the listener is told only when the wait is over: an
    // answer at 10.0 s leads to allowed() at 10.5 s or later, from dispatch. Until then the
    // listener keeps its clicks to itself.
    remote.active_ = true;
    remote.tellAllowedAt_ = Clock::now() + kFocusReturn;
    return 0;
}

// The reply to one of the calls: only an error is news, the answer itself comes as Response.
int RemoteDesktop::callFailed(sd_bus_message* message, void* self, sd_bus_error* /*error*/) {
    if (sd_bus_message_is_method_error(message, nullptr) == 0) return 0;
    const sd_bus_error* failure = sd_bus_message_get_error(message);
    static_cast<RemoteDesktop*>(self)->refuse(
        std::string("the portal answered: ") +
        (failure != nullptr && failure->message != nullptr ? failure->message : "an error"));
    return 0;
}

int RemoteDesktop::sessionClosed(sd_bus_message* /*message*/, void* self, sd_bus_error* /*error*/) {
    static_cast<RemoteDesktop*>(self)->end("the desktop closed the session");
    return 0;
}

// The signal carries the name, its old owner and its new one. An empty new owner means the portal
// has left the bus; a portal that appears or is replaced has a new owner and changes nothing here.
int RemoteDesktop::portalOwnerChanged(sd_bus_message* message, void* self,
                                      sd_bus_error* /*error*/) {
    const char* name = nullptr;
    const char* before = nullptr;
    const char* after = nullptr;
    if (sd_bus_message_read(message, "sss", &name, &before, &after) >= 0 && after != nullptr &&
        *after == '\0') {
        static_cast<RemoteDesktop*>(self)->end("the desktop portal ended");
    }
    return 0;
}

// Ends the attempt before the listener was told it may type. Setting over_ before calling the
// listener means that only the first failure is reported, however many handlers still run.
void RemoteDesktop::refuse(const std::string& why) {
    if (over_) return;
    over_ = true;
    active_ = false;
    tellAllowedAt_.reset();
    if (listener_ != nullptr) listener_->refused(why);
}

// Like refuse, for a session that is lost, and it also drops the keys still queued. It can come
// before allowed() was told, so a listener must be ready for ended() while it is still waiting.
void RemoteDesktop::end(const std::string& why) {
    if (over_) return;
    over_ = true;
    active_ = false;
    tellAllowedAt_.reset();
    keys_.clear();
    if (listener_ != nullptr) listener_->ended(why);
}

// Queues the event and sends it only if no other is unanswered. For a click, the press goes out at
// once and the release stays queued until keySent has the reply to the press, which keeps them in
// order.
void RemoteDesktop::sendKeysym(std::uint32_t keysym, bool down) {
    if (!active_) return;
    keys_.push_back({keysym, down});
    if (!keyInFlight_) sendNextKey();
}

void RemoteDesktop::sendNextKey() {
    if (!active_ || keys_.empty()) return;
    const KeyEvent key = keys_.front();
    keys_.pop_front();
    // No slot is asked for, so sd-bus looks after the callback itself and slots_ does not grow
    // with each key. The portal takes the keysym as a signed number, and 1 for pressed or 0 for
    // released.
    const int sent = sd_bus_call_method_async(
        bus_.get(), nullptr, kPortal, kPortalPath, kRemoteDesktop, "NotifyKeyboardKeysym", keySent,
        this, "oa{sv}iu", sessionPath_.c_str(), 0, static_cast<std::int32_t>(key.keysym),
        key.down ? 1U : 0U);
    if (sent < 0) {
        end(std::string("a key could not be sent: ") + std::strerror(-sent));
        return;
    }
    keyInFlight_ = true;
}

int RemoteDesktop::keySent(sd_bus_message* message, void* self, sd_bus_error* /*error*/) {
    auto& remote = *static_cast<RemoteDesktop*>(self);
    // Cleared before sendNextKey, which sets it again if another event is queued; otherwise the
    // next sendKeysym would wait for a reply that never comes.
    remote.keyInFlight_ = false;
    if (sd_bus_message_is_method_error(message, nullptr) != 0) {
        const sd_bus_error* failure = sd_bus_message_get_error(message);
        remote.end(
            std::string("the portal refused a key: ") +
            (failure != nullptr && failure->message != nullptr ? failure->message : "an error"));
        return 0;
    }
    remote.sendNextKey();
    // The keyboard's own flush may have run while this event was still queued, so it is pushed out
    // here.
    sd_bus_flush(remote.bus_.get());
    return 0;
}

void RemoteDesktop::flush() {
    if (active_) sd_bus_flush(bus_.get());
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
    // Each sd_bus_process call does one piece of work and gives 0 when none is left. The handlers
    // run inside it and may end the session, so over_ is looked at again every time.
    while (!over_) {
        const int processed = sd_bus_process(bus_.get(), nullptr);
        if (processed < 0) {
            end(std::string("the session bus was lost: ") + std::strerror(-processed));
            return;
        }
        if (processed == 0) break;
    }
    // refuse and end clear this time, so allowed() cannot follow either of them.
    if (tellAllowedAt_ && Clock::now() >= *tellAllowedAt_) {
        // Cleared first so that allowed() is told once; the listener sends its waiting keys from
        // within that call.
        tellAllowedAt_.reset();
        if (listener_ != nullptr) listener_->allowed();
    }
}

}  // namespace tovik::desktop
