// What the test's own input devices on a compositor with no real ones (keyboard.cpp,
// pointer.cpp) share: ending with a reason, their events' time stamps, the connection with its
// globals read, and the loop that takes their commands, one a line on standard input.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tovik::testing {

// Says why on stderr, under the device's name, and ends the process with status 1.
[[noreturn]] void deviceFailed(const char* device, const char* why);

// The time stamp of an event the device sends now, in milliseconds.
std::uint32_t eventTime();

// The compositor's connection and its first seat, the device's own globals given to onGlobal
// (the registry, the global's name, its interface and version), all in one round trip; ends
// the device when there is no compositor or no seat.
struct DeviceConnection {
    wl_display* display;
    wl_seat* seat;
};
using GlobalHandler =
    std::function<void(wl_registry*, std::uint32_t, std::string_view, std::uint32_t)>;
DeviceConnection connectDevice(const char* device, const GlobalHandler& onGlobal);

// Prints the ready line, then runs each line of standard input until it ends, answering
// "done LINE" where run took it and "error LINE" where not, each answer flushed.
void serveCommands(const std::string& ready, const std::function<bool(const std::string&)>& run);

}  // namespace tovik::testing
