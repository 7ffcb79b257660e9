// The compositor's globals the program binds, and what its outputs and seat tell of
// themselves.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/geometry.hpp"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace tovik::wayland {

class Globals;

struct Output {
    Globals* globals = nullptr;  // told when the output's description is done
    wl_output* output = nullptr;
    zxdg_output_v1* placement = nullptr;  // where it lies among the outputs, where offered
    std::uint32_t name = 0;               // the global's
    int x = 0, y = 0;                     // its top-left in the compositor's layout, logical pixels
    int scale = 1;
    int width = 0, height = 0;  // the current mode, buffer pixels, as the output shows it
    std::int32_t transform = WL_OUTPUT_TRANSFORM_NORMAL;

    // The output in the form's pixels: scale times its logical place and size in the layout.
    [[nodiscard]] PixelRect pixels() const;
};

class Globals {
public:
    // Binds what the display offers (two round trips: the globals, then what they tell).
    explicit Globals(wl_display* display);
    ~Globals();
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    // What of the keypad's needs the compositor lacks (a surface on the overlay layer, shared
    // memory for its pixels, a seat with a virtual keyboard): the interfaces' names, comma
    // separated; empty when it has everything.
    [[nodiscard]] std::string missing() const;

    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    zwlr_layer_shell_v1* layerShell = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboardManager = nullptr;
    zxdg_output_manager_v1* outputPlacements = nullptr;
    std::uint32_t seatCapabilities = 0;
    std::vector<std::unique_ptr<Output>> outputs;

    // An output came, went or changed its mode or scale (after its done event).
    std::function<void()> outputsChanged;
    // The seat gained or lost a device.
    std::function<void()> seatChanged;

    [[nodiscard]] const Output* find(const wl_output* output) const;

private:
    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void globalRemove(void* data, wl_registry* registry, std::uint32_t name);
    void bindOutput(std::uint32_t name, std::uint32_t version);
    void askPlacement(Output& output) const;

    wl_registry* registry_;
    std::uint32_t seatName_ = 0;
};

}  // namespace tovik::wayland
