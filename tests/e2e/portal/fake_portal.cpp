// A stand-in for the desktop portal's remote interaction on a session bus of the test's own:
// org.freedesktop.portal.Desktop with RemoteDesktop's AvailableDeviceTypes (the keyboard),
// CreateSession, SelectDevices and Start answered by their Request's Response signal, and
// NotifyKeyboardKeysym. It shows what no real desktop here does: a restore token handed out
// and asked back, the session's Closed signal while the keypad runs. Logs, one line each and
// flushed:
//   ready
//   select types=T persist_mode=P restore_token=TOKEN
//   key KEYSYM(hex) STATE
// and takes "close" on standard input: the Closed signal of the session.
//
//   tovik_fake_portal allow [TOKEN] | decline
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

namespace {

struct Portal {
    sd_bus* bus = nullptr;
    bool allow = true;
    std::string token;    // handed out by Start, where not empty
    std::string session;  // the session's path
};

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

// Answers the call with the request's path, then sends its Response.
int respond(sd_bus_message* call, const std::string& request, std::uint32_t code,
            const std::function<int(sd_bus_message*)>& results) {
    int status = sd_bus_reply_method_return(call, "o", request.c_str());
    if (status < 0) return status;
    sd_bus_message* signal = nullptr;
    status = sd_bus_message_new_signal(sd_bus_message_get_bus(call), &signal, request.c_str(),
                                       "org.freedesktop.portal.Request", "Response");
    if (status >= 0) status = sd_bus_message_append(signal, "u", code);
    if (status >= 0) status = sd_bus_message_open_container(signal, 'a', "{sv}");
    if (status >= 0) status = results(signal);
    if (status >= 0) status = sd_bus_message_close_container(signal);
    if (status >= 0) status = sd_bus_send(nullptr, signal, nullptr);
    sd_bus_message_unref(signal);
    return status;
}

int createSession(sd_bus_message* call, void* data, sd_bus_error* /*error*/) {
    auto& portal = *static_cast<Portal*>(data);
    Options options;
    if (const int status = readOptions(call, options); status < 0) return status;
    portal.session = "/org/freedesktop/portal/desktop/session/" +
                     pathPart(sd_bus_message_get_sender(call)) + "/" + options.sessionToken;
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
    return respond(
        call, requestPath(call, options.handleToken), portal.allow ? 0 : 1, [&](sd_bus_message* m) {
            if (!portal.allow) return 0;
            int appended = sd_bus_message_append(m, "{sv}", "devices", "u", 1U);
            if (appended >= 0 && !portal.token.empty()) {
                appended =
                    sd_bus_message_append(m, "{sv}", "restore_token", "s", portal.token.c_str());
            }
            return appended;
        });
}

int notifyKeysym(sd_bus_message* call, void* /*data*/, sd_bus_error* /*error*/) {
    const char* session = nullptr;
    Options options;
    std::int32_t keysym = 0;
    std::uint32_t state = 0;
    int status = sd_bus_message_read(call, "o", &session);
    if (status >= 0) status = readOptions(call, options);
    if (status >= 0) status = sd_bus_message_read(call, "iu", &keysym, &state);
    if (status < 0) return status;
    std::printf("key 0x%x %u\n", static_cast<unsigned>(keysym), state);
    std::fflush(stdout);
    return sd_bus_reply_method_return(call, "");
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

// Each whole line of input: "close" sends the session's Closed signal.
void takeCommands(Portal& portal, std::string& input) {
    for (std::size_t end = input.find('\n'); end != std::string::npos; end = input.find('\n')) {
        if (input.compare(0, end, "close") == 0 && !portal.session.empty()) {
            sd_bus_emit_signal(portal.bus, portal.session.c_str(), "org.freedesktop.portal.Session",
                               "Closed", "a{sv}", 0);
            sd_bus_flush(portal.bus);
        }
        input.erase(0, end + 1);
    }
}

// Answers the bus and standard input until the input ends.
int serve(Portal& portal) {
    std::string input;
    for (;;) {
        while (sd_bus_process(portal.bus, nullptr) > 0) {
        }
        std::array<pollfd, 2> waitFor{
            {{sd_bus_get_fd(portal.bus), static_cast<short>(sd_bus_get_events(portal.bus)), 0},
             {STDIN_FILENO, POLLIN, 0}}};
        if (poll(waitFor.data(), waitFor.size(), -1) < 0) die("poll", -errno);
        if ((waitFor[1].revents & (POLLIN | POLLHUP)) == 0) continue;
        std::array<char, 256> chunk{};
        const ssize_t got = read(STDIN_FILENO, chunk.data(), chunk.size());
        if (got <= 0) return 0;
        input.append(chunk.data(), static_cast<std::size_t>(got));
        takeCommands(portal, input);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Portal portal;
    if (argc < 2 || (std::strcmp(argv[1], "allow") != 0 && std::strcmp(argv[1], "decline") != 0)) {
        std::fprintf(stderr, "usage: tovik_fake_portal allow [TOKEN] | decline\n");
        return 2;
    }
    portal.allow = std::strcmp(argv[1], "allow") == 0;
    if (argc > 2) portal.token = argv[2];
    if (const int status = sd_bus_open_user(&portal.bus); status < 0) die("no session bus", status);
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
    std::puts("ready");
    std::fflush(stdout);
    return serve(portal);
}
