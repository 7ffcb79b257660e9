/*
 * Connects a test input device to the compositor, then serves its commands. During connectDevice's
 * round trip, registry_global keeps the first seat and hands each global that is not a seat to the
 * caller's handler. serveCommands runs on its own afterwards, answering standard input line by
 * line until it ends. A failed connection ends the process through deviceFailed.
 */
#include "test_device.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace tovik::testing {
namespace {

struct Registry {
    DeviceConnection* connection;
    const GlobalHandler* onGlobal;
};

void registry_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    const auto& r = *static_cast<Registry*>(data);
    const std::string_view which = interface;
    if (which == wl_seat_interface.name) {
        // A second seat is neither bound nor passed on to onGlobal.
        if (r.connection->seat == nullptr) {
            r.connection->seat =
                static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        }
        return;
    }
    (*r.onGlobal)(registry, name, which, version);
}
void registry_remove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registryListener{registry_global, registry_remove};

}  // namespace

void deviceFailed(const char* device, const char* why) {
    std::fprintf(stderr, "%s: %s\n", device, why);
    std::exit(1);
}

std::uint32_t eventTime() {
    // The cast keeps the low 32 bits, so the stamp wraps round to 0 about every 49.7 days of the
    // steady clock.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

DeviceConnection connectDevice(const char* device, const GlobalHandler& onGlobal) {
    DeviceConnection connection{wl_display_connect(nullptr), nullptr};
    if (connection.display == nullptr)
        deviceFailed(device, "cannot connect to the Wayland display");
    Registry registry{&connection, &onGlobal};
    wl_registry_add_listener(wl_display_get_registry(connection.display), &registryListener,
                             &registry);
    // The listener runs inside this call, so the seat can be checked only after it.
    wl_display_roundtrip(connection.display);
    if (connection.seat == nullptr) deviceFailed(device, "the compositor lacks wl_seat");
    return connection;
}

void serveCommands(const std::string& ready, const std::function<bool(const std::string&)>& run) {
    std::printf("%s\n", ready.c_str());
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        // run finishes before anything is printed, so the answer also tells the reader that the
        // command has been carried out.
        std::printf("%s %s\n", run(line) ? "done" : "error", line.c_str());
        std::fflush(stdout);
    }
}

}  // namespace tovik::testing
