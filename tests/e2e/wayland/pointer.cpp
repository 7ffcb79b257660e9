// A pointer for tests on a compositor with no input devices: a wlr virtual pointer, kept for
// the process's life, fed commands one per line on standard input. The seat has a pointer only
// while some virtual pointer exists, and a client binds wl_pointer only when the seat announces
// one: start this before the program under test and keep it running.
//
//   tovik_wayland_pointer [--layout WIDTHxHEIGHT]
//     move X Y          absolute motion to the output pixel X,Y (logical pixels); with
//                       --layout, to the point X,Y of the compositor's whole layout of outputs,
//                       that size, its top-left at 0,0 (the pointer then is not tied to one
//                       output)
//     press BUTTON      BUTTON is left or right
//     release BUTTON
//     click BUTTON      press and release
//
// Each request is followed by a frame. After each command, once the compositor has taken it
// (a round trip), the driver prints "done COMMAND" on standard output, flushed; on a command it
// does not know it prints "error COMMAND" and goes on. It ends at the end of its input.
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "test_device.hpp"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

using namespace tovik::testing;

constexpr const char* kDevice = "pointer";

[[noreturn]] void die(const char* why) { deviceFailed(kDevice, why); }

struct Globals {
    wl_seat* seat = nullptr;
    wl_output* output = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
    std::uint32_t managerVersion = 0;
    int modeWidth = 0, modeHeight = 0, scale = 1;
};

void output_geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                     std::int32_t, const char*, const char*, std::int32_t) {}
void output_mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                 std::int32_t height, std::int32_t) {
    auto& g = *static_cast<Globals*>(data);
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
    g.modeWidth = width;
    g.modeHeight = height;
}
void output_done(void*, wl_output*) {}
void output_scale(void* data, wl_output*, std::int32_t factor) {
    static_cast<Globals*>(data)->scale = factor;
}
void output_text(void*, wl_output*, const char*) {}
const wl_output_listener outputListener{output_geometry, output_mode, output_done,
                                        output_scale,    output_text, output_text};

// The pointer's own globals: the first output and the virtual pointer manager.
void takeGlobal(Globals& g, wl_registry* registry, std::uint32_t name, std::string_view interface,
                std::uint32_t version) {
    if (interface == wl_output_interface.name && g.output == nullptr) {
        g.output =
            static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
        wl_output_add_listener(g.output, &outputListener, &g);
    } else if (interface == zwlr_virtual_pointer_manager_v1_interface.name) {
        g.managerVersion = std::min<std::uint32_t>(version, 2);
        g.manager = static_cast<zwlr_virtual_pointer_manager_v1*>(wl_registry_bind(
            registry, name, &zwlr_virtual_pointer_manager_v1_interface, g.managerVersion));
    }
}

bool buttonCode(const std::string& name, std::uint32_t& code) {
    if (name == "left") code = 0x110;   // BTN_LEFT
    if (name == "right") code = 0x111;  // BTN_RIGHT
    return name == "left" || name == "right";
}

class Pointer {
public:
    // layoutWidth 0: the first output's.
    Pointer(wl_display* display, const Globals& g, int layoutWidth, int layoutHeight)
        : display_(display),
          pointer_(g.managerVersion >= 2 && layoutWidth == 0
                       ? zwlr_virtual_pointer_manager_v1_create_virtual_pointer_with_output(
                             g.manager, g.seat, g.output)
                       : zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g.manager, g.seat)),
          // Absolute motion is a fraction of the extent: the output's (or the layout's) size in
          // logical pixels.
          width_(static_cast<std::uint32_t>(layoutWidth > 0 ? layoutWidth : g.modeWidth / g.scale)),
          height_(
              static_cast<std::uint32_t>(layoutWidth > 0 ? layoutHeight : g.modeHeight / g.scale)) {
        wl_display_roundtrip(display_);
    }

    // False for a command it does not know.
    bool run(const std::string& line) {
        std::istringstream in(line);
        std::string verb, button;
        in >> verb;
        std::uint32_t code = 0;
        if (verb == "move") {
            long x = -1, y = -1;
            in >> x >> y;
            if (!in || x < 0 || y < 0 || x > static_cast<long>(width_) ||
                y > static_cast<long>(height_))
                return false;
            zwlr_virtual_pointer_v1_motion_absolute(pointer_, eventTime(),
                                                    static_cast<std::uint32_t>(x),
                                                    static_cast<std::uint32_t>(y), width_, height_);
            zwlr_virtual_pointer_v1_frame(pointer_);
        } else if (verb == "press" || verb == "release" || verb == "click") {
            in >> button;
            if (!buttonCode(button, code)) return false;
            if (verb != "release") sendButton(code, WL_POINTER_BUTTON_STATE_PRESSED);
            if (verb != "press") sendButton(code, WL_POINTER_BUTTON_STATE_RELEASED);
        } else {
            return false;
        }
        return wl_display_roundtrip(display_) != -1;
    }

private:
    void sendButton(std::uint32_t code, wl_pointer_button_state state) {
        zwlr_virtual_pointer_v1_button(pointer_, eventTime(), code, state);
        zwlr_virtual_pointer_v1_frame(pointer_);
    }

    wl_display* display_;
    zwlr_virtual_pointer_v1* pointer_;
    std::uint32_t width_, height_;
};

}  // namespace

int main(int argc, char** argv) {
    int layoutWidth = 0, layoutHeight = 0;
    if (argc == 3 && std::string_view(argv[1]) == "--layout" &&
        (std::sscanf(argv[2], "%dx%d", &layoutWidth, &layoutHeight) != 2 || layoutWidth <= 0 ||
         layoutHeight <= 0)) {
        die("--layout WIDTHxHEIGHT");
    }
    Globals globals;
    const DeviceConnection connection = connectDevice(
        kDevice,
        [&](wl_registry* registry, std::uint32_t name, std::string_view interface,
            std::uint32_t version) { takeGlobal(globals, registry, name, interface, version); });
    wl_display* display = connection.display;
    globals.seat = connection.seat;
    if (globals.manager == nullptr || globals.output == nullptr) {
        die("the compositor lacks zwlr_virtual_pointer_manager_v1 or wl_output");
    }
    wl_display_roundtrip(display);  // the output's mode and scale
    if (globals.modeWidth <= 0 || globals.modeHeight <= 0) die("the output told no mode");
    Pointer pointer(display, globals, layoutWidth, layoutHeight);
    const int width = layoutWidth > 0 ? layoutWidth : globals.modeWidth / globals.scale;
    const int height = layoutWidth > 0 ? layoutHeight : globals.modeHeight / globals.scale;
    serveCommands("ready width=" + std::to_string(width) + " height=" + std::to_string(height),
                  [&](const std::string& line) { return pointer.run(line); });
    return 0;
}
