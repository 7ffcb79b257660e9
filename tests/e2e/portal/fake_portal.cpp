// A stand-in for the desktop portal's remote interaction on a session bus of the test's own:
// org.freedesktop.portal.Desktop with RemoteDesktop's AvailableDeviceTypes (the keyboard),
// CreateSession, SelectDevices and Start answered by their Request's Response signal, and
// NotifyKeyboardKeysym. It shows what no real desktop here does: a restore token handed out
// and asked back, the session's Closed signal while the keypad runs, answers held back or sent
// twice, another client's forged answer, a backend of the portal that ends. Like the real
// portal, which handles each call on a thread of its own, it passes on key events that reach it
// together in another order than they were sent: it holds each NotifyKeyboardKeysym a moment,
// and the ones that came meanwhile are logged and answered last first. Logs, one line each and
// flushed:
//   ready
//   probe held                (silent: the device types asked and not answered)
//   select types=T persist_mode=P restore_token=TOKEN
//   start                     (the Start request made)
//   key KEYSYM(hex) STATE     (as passed on: in order only when no two calls overlapped)
//   forged                    (the forged answer is on its way to the keypad)
//   session close             (the keypad's Session.Close)
//   introspected              (backend: its object described, the answer sent)
// and takes commands on standard input, a line each:
//   close         the session's Closed signal
//   respond CODE  a Response of CODE to the Start request (0 with the keyboard and the token)
//   forge         from a connection of its own, a Response granting the keyboard with token
//                 "forged" to the Start request, the session's Closed and the portal's own
//                 NameOwnerChanged, each broadcast and sent to the keypad alone
//   answer        the held device types answered
//
//   tovik_fake_portal allow [TOKEN] | decline | hold [TOKEN] | silent [TOKEN]
//   tovik_fake_portal backend remote|other
// hold answers Start only when told (respond); silent holds the device types until told
// (answer). backend owns a backend's name of the portal's namespace, its object offering
// remote interaction (remote) or not (other), and serves until its input ends.
#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

enum class Mode : std::uint8_t { Allow, Decline, Hold, Silent };

struct Portal {
    sd_bus* bus = nullptr;
    Mode mode = Mode::Allow;
    std::string token;         // handed out by Start, where not empty
    std::string session;       // the session's path
    std::string caller;        // the keypad's unique name
    std::string startRequest;  // the Start request's path
    sd_bus_message* heldProbe = nullptr;
    // The key events in the portal's hands: each call held until the moment is over.
    std::vector<sd_bus_message*> heldKeys;
    std::chrono::steady_clock::time_point keysDue;
    bool introspected = false;  // backend: since the last answers went out
};

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// What the portal's request and session paths name the caller by: ":1.42" -> "1_42".
std::string pathPart(const char* sender) {
    std::string part(sender[0] == ':' ? sender + 1 : sender);
    std::replace(part.begin(), part.end(), '.', '_');
    return part;
}

// Reads the options a{sv}: the strings and numbers a test looks at, by name.
struct Options {
    std::string handleToken, sessionToken, restoreToken;
    std::uint32_t types = 0, persistMode = 0;
};
int readOptions(sd_bus_message* message, Options& options) {
    int status = sd_bus_message_enter_container(message, 'a', "{sv}");
    while (status >= 0 && (status = sd_bus_message_enter_container(message, 'e', "sv")) > 0) {
        const char* name = nullptr;
        sd_bus_message_read(message, "s", &name);
        const std::string key = name;
        const char* text = nullptr;
        if (key == "handle_token" || key == "session_handle_token" || key == "restore_token") {
            status = sd_bus_message_read(message, "v", "s", &text);
            (key == "handle_token"           ? options.handleToken
             : key == "session_handle_token" ? options.sessionToken
                                             : options.restoreToken) = text;
        } else if (key == "types" || key == "persist_mode") {
            status = sd_bus_message_read(message, "v", "u",
                                         key == "types" ? &options.types : &options.persistMode);
        } else {
            status = sd_bus_message_skip(message, "v");
        }
        if (status >= 0) status = sd_bus_message_exit_container(message);
    }
    return status < 0 ? status : sd_bus_message_exit_container(message);
}

std::string requestPath(sd_bus_message* message, const std::string& token) {
    return "/org/freedesktop/portal/desktop/request/" +
           pathPart(sd_bus_message_get_sender(message)) + "/" + token;
}

// A request's Response signal, to destination where not null (else to every match).
int sendResponse(sd_bus* bus, const std::string& request, const char* destination,
                 std::uint32_t code, const std::function<int(sd_bus_message*)>& results) {
    sd_bus_message* signal = nullptr;
    int status = sd_bus_message_new_signal(bus, &signal, request.c_str(),
                                           "org.freedesktop.portal.Request", "Response");
    if (status >= 0 && destination != nullptr) {
        status = sd_bus_message_set_destination(signal, destination);
    }
    if (status >= 0) status = sd_bus_message_append(signal, "u", code);
    if (status >= 0) status = sd_bus_message_open_container(signal, 'a', "{sv}");
    if (status >= 0) status = results(signal);
    if (status >= 0) status = sd_bus_message_close_container(signal);
    if (status >= 0) status = sd_bus_send(bus, signal, nullptr);
    sd_bus_message_unref(signal);
    return status;
}

// Answers the call with the request's path, then sends its Response.
int respond(sd_bus_message* call, const std::string& request, std::uint32_t code,
            const std::function<int(sd_bus_message*)>& results) {
    const int status = sd_bus_reply_method_return(call, "o", request.c_str());
    if (status < 0) return status;
    return sendResponse(sd_bus_message_get_bus(call), request, nullptr, code, results);
}

// Start's results: the keyboard, and the token where there is one.
std::function<int(sd_bus_message*)> grant(const std::string& token) {
    return [token](sd_bus_message* m) {
        int appended = sd_bus_message_append(m, "{sv}", "devices", "u", 1U);
        if (appended >= 0 && !token.empty()) {
            appended = sd_bus_message_append(m, "{sv}", "restore_token", "s", token.c_str());
        }
        return appended;
    };
}
int nothing(sd_bus_message* /*m*/) { return 0; }

int closeSession(sd_bus_message* call, void* /*data*/, sd_bus_error* /*error*/) {
    say("session close");
    return sd_bus_reply_method_return(call, "");
}

const sd_bus_vtable kSession[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Close", "", "", closeSession, SD_BUS_VTABLE_UNPRIVILEGED), SD_BUS_VTABLE_END};

int createSession(sd_bus_message* call, void* data, sd_bus_error* /*error*/) {
    auto& portal = *static_cast<Portal*>(data);
    Options options;
    if (const int status = readOptions(call, options); status < 0) return status;
    portal.caller = sd_bus_message_get_sender(call);
    portal.session = "/org/freedesktop/portal/desktop/session/" + pathPart(portal.caller.c_str()) +
                     "/" + options.sessionToken;
    if (const int status =
            sd_bus_add_object_vtable(portal.bus, nullptr, portal.session.c_str(),
                                     "org.freedesktop.portal.Session", kSession, &portal);
        status < 0) {
        return status;
    }
    return respond(call, requestPath(call, options.handleToken), 0, [&](sd_bus_message* m) {
        return sd_bus_message_append(m, "{sv}", "session_handle", "s", portal.session.c_str());
    });
}

int selectDevices(sd_bus_message* call, void* /*data*/, sd_bus_error* /*error*/) {
    const char* session = nullptr;
    Options options;
    int status = sd_bus_message_read(call, "o", &session);
    if (status >= 0) status = readOptions(call, options);
    if (status < 0) return status;
    std::printf("select types=%u persist_mode=%u restore_token=%s\n", options.types,
                options.persistMode, options.restoreToken.c_str());
    std::fflush(stdout);
    return respond(call, requestPath(call, options.handleToken), 0,
                   [](sd_bus_message* /*m*/) { return 0; });
}

int start(sd_bus_message* call, void* data, sd_bus_error* /*error*/) {
    auto& portal = *static_cast<Portal*>(data);
    const char* session = nullptr;
    const char* parent = nullptr;
    Options options;
    int status = sd_bus_message_read(call, "os", &session, &parent);
    if (status >= 0) status = readOptions(call, options);
    if (status < 0) return status;
    portal.startRequest = requestPath(call, options.handleToken);
    say("start");
    if (portal.mode == Mode::Hold) {
        return sd_bus_reply_method_return(call, "o", portal.startRequest.c_str());
    }
    if (portal.mode == Mode::Decline) return respond(call, portal.startRequest, 1, nothing);
    return respond(call, portal.startRequest, 0, grant(portal.token));
}

// Silent: the device types asked are held (the call is taken and not answered) until told.
int holdProbe(sd_bus_message* call, void* data, sd_bus_error* /*error*/) {
    auto& portal = *static_cast<Portal*>(data);
    if (portal.mode != Mode::Silent || portal.heldProbe != nullptr ||
        sd_bus_message_is_method_call(call, "org.freedesktop.DBus.Properties", "Get") == 0) {
        return 0;
    }
    portal.heldProbe = sd_bus_message_ref(call);
    say("probe held");
    return 1;
}

// How long a key event stays in the portal's hands: the real one takes about a quarter of a
// millisecond a call; longer here, so that every call a keypad sends before the answer to the
// last one is among those passed on out of order.
constexpr std::chrono::milliseconds kKeyHandling{5};

int notifyKeysym(sd_bus_message* call, void* data, sd_bus_error* /*error*/) {
    auto& portal = *static_cast<Portal*>(data);
    if (portal.heldKeys.empty()) portal.keysDue = std::chrono::steady_clock::now() + kKeyHandling;
    portal.heldKeys.push_back(sd_bus_message_ref(call));
    return 1;
}

// The held key events passed on and answered, the last to come first.
void passKeysOn(Portal& portal) {
    std::reverse(portal.heldKeys.begin(), portal.heldKeys.end());
    for (sd_bus_message* call : portal.heldKeys) {
        const char* session = nullptr;
        Options options;
        std::int32_t keysym = 0;
        std::uint32_t state = 0;
        int status = sd_bus_message_read(call, "o", &session);
        if (status >= 0) status = readOptions(call, options);
        if (status >= 0) status = sd_bus_message_read(call, "iu", &keysym, &state);
        if (status < 0) {
            sd_bus_reply_method_errno(call, -status, nullptr);
        } else {
            std::printf("key 0x%x %u\n", static_cast<unsigned>(keysym), state);
            sd_bus_reply_method_return(call, "");
        }
        sd_bus_message_unref(call);
    }
    std::fflush(stdout);
    portal.heldKeys.clear();
    sd_bus_flush(portal.bus);
}

int deviceTypes(sd_bus* /*bus*/, const char* /*path*/, const char* /*interface*/,
                const char* /*property*/, sd_bus_message* reply, void* /*data*/,
                sd_bus_error* /*error*/) {
    return sd_bus_message_append(reply, "u", 1U);
}

const sd_bus_vtable kRemoteDesktop[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("AvailableDeviceTypes", "u", deviceTypes, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("CreateSession", "a{sv}", "o", createSession, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SelectDevices", "oa{sv}", "o", selectDevices, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Start", "osa{sv}", "o", start, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("NotifyKeyboardKeysym", "oa{sv}iu", "", notifyKeysym, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

[[noreturn]] void die(const char* what, int status) {
    std::fprintf(stderr, "fake_portal: %s: %s\n", what, std::strerror(-status));
    std::exit(1);
}

// Another client's answer to the keypad's Start request, once to every match and once to the
// keypad alone; the round trip after it has the bus pass both on before anything the portal
// sends next.
void forge(const Portal& portal) {
    sd_bus* other = nullptr;
    if (const int status = sd_bus_open_user(&other); status < 0) die("a second connection", status);
    const char* self = nullptr;
    if (const int status = sd_bus_get_unique_name(portal.bus, &self); status < 0) {
        die("the portal's unique name", status);
    }
    for (const char* destination : {static_cast<const char*>(nullptr), portal.caller.c_str()}) {
        int status = sendResponse(other, portal.startRequest, destination, 0, grant("forged"));
        // The session's Closed, and the portal's connection said to be gone, from another
        // client than the portal and the bus.
        sd_bus_message* signal = nullptr;
        if (status >= 0) {
            status = sd_bus_message_new_signal(other, &signal, portal.session.c_str(),
                                               "org.freedesktop.portal.Session", "Closed");
        }
        if (status >= 0 && destination != nullptr) {
            status = sd_bus_message_set_destination(signal, destination);
        }
        if (status >= 0) status = sd_bus_message_append(signal, "a{sv}", 0);
        if (status >= 0) status = sd_bus_send(other, signal, nullptr);
        sd_bus_message_unref(signal);
        signal = nullptr;
        if (status >= 0) {
            status = sd_bus_message_new_signal(other, &signal, "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus", "NameOwnerChanged");
        }
        if (status >= 0 && destination != nullptr) {
            status = sd_bus_message_set_destination(signal, destination);
        }
        if (status >= 0) status = sd_bus_message_append(signal, "sss", self, self, "");
        if (status >= 0) status = sd_bus_send(other, signal, nullptr);
        sd_bus_message_unref(signal);
        if (status < 0) die("the forged answer", status);
    }
    sd_bus_error error{};
    sd_bus_message* reply = nullptr;
    if (const int status =
            sd_bus_call_method(other, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus", "GetId", &error, &reply, "");
        status < 0) {
        die("the round trip", status);
    }
    sd_bus_message_unref(reply);
    sd_bus_flush_close_unref(other);
    say("forged");
}

void command(Portal& portal, const std::string& line) {
    if (line == "close" && !portal.session.empty()) {
        sd_bus_emit_signal(portal.bus, portal.session.c_str(), "org.freedesktop.portal.Session",
                           "Closed", "a{sv}", 0);
    } else if (line.starts_with("respond ") && !portal.startRequest.empty()) {
        const auto code = static_cast<std::uint32_t>(std::stoul(line.substr(8)));
        sendResponse(portal.bus, portal.startRequest, nullptr, code,
                     code == 0 ? grant(portal.token) : nothing);
    } else if (line == "forge" && !portal.startRequest.empty()) {
        forge(portal);
    } else if (line == "answer" && portal.heldProbe != nullptr) {
        sd_bus_reply_method_return(portal.heldProbe, "v", "u", 1U);
        sd_bus_message_unref(portal.heldProbe);
        portal.heldProbe = nullptr;
        portal.mode = Mode::Allow;
    }
    sd_bus_flush(portal.bus);
}

// Each whole line of input is a command.
void takeCommands(Portal& portal, std::string& input) {
    for (std::size_t end = input.find('\n'); end != std::string::npos; end = input.find('\n')) {
        command(portal, input.substr(0, end));
        input.erase(0, end + 1);
    }
}

// A backend's object described: said once the answer has left.
int noteIntrospection(sd_bus_message* call, void* data, sd_bus_error* /*error*/) {
    if (sd_bus_message_is_method_call(call, "org.freedesktop.DBus.Introspectable", "Introspect")) {
        static_cast<Portal*>(data)->introspected = true;
    }
    return 0;  // sd-bus answers it
}

// Answers the bus and standard input until the input ends.
int serve(Portal& portal) {
    std::string input;
    for (;;) {
        while (sd_bus_process(portal.bus, nullptr) > 0) {
        }
        // Said once the answer is on its way.
        if (portal.introspected) {
            sd_bus_flush(portal.bus);
            say("introspected");
            portal.introspected = false;
        }
        std::array<pollfd, 2> waitFor{
            {{sd_bus_get_fd(portal.bus), static_cast<short>(sd_bus_get_events(portal.bus)), 0},
             {STDIN_FILENO, POLLIN, 0}}};
        int timeout = -1;
        if (!portal.heldKeys.empty()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                portal.keysDue - std::chrono::steady_clock::now());
            timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
        }
        if (poll(waitFor.data(), waitFor.size(), timeout) < 0) die("poll", -errno);
        if (!portal.heldKeys.empty() && std::chrono::steady_clock::now() >= portal.keysDue) {
            passKeysOn(portal);
        }
        if ((waitFor[1].revents & (POLLIN | POLLHUP)) == 0) continue;
        std::array<char, 256> chunk{};
        const ssize_t got = read(STDIN_FILENO, chunk.data(), chunk.size());
        if (got <= 0) return 0;
        input.append(chunk.data(), static_cast<std::size_t>(got));
        takeCommands(portal, input);
    }
}

// A backend's name in the portal's namespace, its object with the interface given; nothing
// is ever called on it.
const sd_bus_vtable kBackend[] = {SD_BUS_VTABLE_START(0), SD_BUS_VTABLE_END};

int serveBackend(Portal& portal, const std::string& kind) {
    const bool remote = kind == "remote";
    if (const int status =
            sd_bus_add_object_vtable(portal.bus, nullptr, "/org/freedesktop/portal/desktop",
                                     remote ? "org.freedesktop.impl.portal.RemoteDesktop"
                                            : "org.freedesktop.impl.portal.FileChooser",
                                     kBackend, nullptr);
        status < 0) {
        die("the backend's object", status);
    }
    if (const int status = sd_bus_add_object(portal.bus, nullptr, "/org/freedesktop/portal/desktop",
                                             noteIntrospection, &portal);
        status < 0) {
        die("the backend's object", status);
    }
    const std::string name =
        std::string("org.freedesktop.impl.portal.desktop.") + (remote ? "fake" : "other");
    if (const int status = sd_bus_request_name(portal.bus, name.c_str(), 0); status < 0) {
        die("the backend's name", status);
    }
    say("ready");
    return serve(portal);
}

constexpr const char* kUsage =
    "usage: tovik_fake_portal allow [TOKEN] | decline | hold [TOKEN] | silent [TOKEN]\n"
    "       tovik_fake_portal backend remote|other\n";

}  // namespace

int main(int argc, char** argv) {
    Portal portal;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (const int status = sd_bus_open_user(&portal.bus); status < 0) die("no session bus", status);
    if (mode == "backend" && argc > 2) return serveBackend(portal, argv[2]);
    if (mode == "allow") {
        portal.mode = Mode::Allow;
    } else if (mode == "decline") {
        portal.mode = Mode::Decline;
    } else if (mode == "hold") {
        portal.mode = Mode::Hold;
    } else if (mode == "silent") {
        portal.mode = Mode::Silent;
    } else {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (argc > 2) portal.token = argv[2];
    if (const int status = sd_bus_add_object(portal.bus, nullptr, "/org/freedesktop/portal/desktop",
                                             holdProbe, &portal);
        status < 0) {
        die("the held probe", status);
    }
    if (const int status = sd_bus_add_object_vtable(
            portal.bus, nullptr, "/org/freedesktop/portal/desktop",
            "org.freedesktop.portal.RemoteDesktop", kRemoteDesktop, &portal);
        status < 0) {
        die("the RemoteDesktop object", status);
    }
    // A stand-in that ran before may still own the name until the bus has seen it go.
    int named = -EEXIST;
    for (int tries = 0; named == -EEXIST && tries < 2400; ++tries) {
        named = sd_bus_request_name(portal.bus, "org.freedesktop.portal.Desktop", 0);
        if (named == -EEXIST) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (named < 0) die("the portal's name", named);
    say("ready");
    return serve(portal);
}
