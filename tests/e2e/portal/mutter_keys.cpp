// A keyboard of mutter's own remote desktop (org.gnome.Mutter.RemoteDesktop, no dialog), kept
// for the process's life: headless mutter's seat has a keyboard only while some virtual device
// exists, and the test types with it as a person would, into the portal's dialog too. Reads
// commands on standard input, one a line, each answered "done LINE" once mutter took it:
//   keys +KEYSYM -KEYSYM ...   press (+) or release (-) each keysym (hex, e.g. +ffe9 +73 -73 -ffe9)
// It prints "ready" once the session has started and the seat has its keyboard.
//
//   tovik_mutter_keys
#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace {

[[noreturn]] void die(const char* what, int status, const sd_bus_error* error) {
    std::fprintf(stderr, "mutter_keys: %s: %s\n", what,
                 error != nullptr && error->message != nullptr ? error->message
                                                               : std::to_string(status).c_str());
    std::exit(1);
}

}  // namespace

int main() {
    sd_bus* bus = nullptr;
    if (const int status = sd_bus_open_user(&bus); status < 0)
        die("no session bus", status, nullptr);
    sd_bus_error error{};  // SD_BUS_ERROR_NULL, without its C compound literal
    sd_bus_message* reply = nullptr;
    int status =
        sd_bus_call_method(bus, "org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                           "org.gnome.Mutter.RemoteDesktop", "CreateSession", &error, &reply, "");
    if (status < 0) die("CreateSession", status, &error);
    const char* path = nullptr;
    if (sd_bus_message_read(reply, "o", &path) < 0) die("CreateSession's answer", -1, nullptr);
    const std::string session = path;
    sd_bus_message_unref(reply);
    status =
        sd_bus_call_method(bus, "org.gnome.Mutter.RemoteDesktop", session.c_str(),
                           "org.gnome.Mutter.RemoteDesktop.Session", "Start", &error, nullptr, "");
    if (status < 0) die("Start", status, &error);
    // The seat gains its keyboard with the device's first key: a Shift tap, before any client
    // that should see the keyboard starts.
    for (const int down : {1, 0}) {
        status = sd_bus_call_method(bus, "org.gnome.Mutter.RemoteDesktop", session.c_str(),
                                    "org.gnome.Mutter.RemoteDesktop.Session",
                                    "NotifyKeyboardKeysym", &error, nullptr, "ub", 0xFFE1U, down);
        if (status < 0) die("NotifyKeyboardKeysym", status, &error);
    }
    std::puts("ready");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command != "keys") die("unknown command", -1, nullptr);
        std::string key;
        while (words >> key) {
            const bool down = key[0] == '+';
            const auto keysym = static_cast<std::uint32_t>(std::stoul(key.substr(1), nullptr, 16));
            status =
                sd_bus_call_method(bus, "org.gnome.Mutter.RemoteDesktop", session.c_str(),
                                   "org.gnome.Mutter.RemoteDesktop.Session", "NotifyKeyboardKeysym",
                                   &error, nullptr, "ub", keysym, down ? 1 : 0);
            if (status < 0) die("NotifyKeyboardKeysym", status, &error);
        }
        std::printf("done %s\n", line.c_str());
        std::fflush(stdout);
    }
    sd_bus_flush_close_unref(bus);
    return 0;
}
