// The program's one loop on Wayland, single-threaded: the compositor's events, a tick at every
// whole multiple of the tick interval on the clock, and the end signals, waited for together in
// poll.
#pragma once

#include <wayland-client.h>

#include <chrono>

#include "platform/wayland/layer_window.hpp"
#include "platform/wayland/wayland_services.hpp"
#include "platform/x11/end_signals.hpp"
#include "toolkit/events.hpp"

namespace tovik::wayland {

class EventLoop {
public:
    EventLoop(wl_display* display, LayerWindow& window, FormEvents& events,
              std::chrono::milliseconds tickInterval, WaylandServices& services,
              const x11::EndSignals& endSignals)
        : display_(display),
          window_(window),
          events_(events),
          tickInterval_(tickInterval),
          services_(services),
          endSignals_(endSignals) {}

    enum class End : std::uint8_t { Program, Signal, LostCompositor };
    struct Ending {
        End how;
        int signal = 0;  // for End::Signal
    };
    // Runs until the program ends it, the compositor closes the window or goes away, or an end
    // signal comes.
    Ending run();

private:
    wl_display* display_;
    LayerWindow& window_;
    FormEvents& events_;
    std::chrono::milliseconds tickInterval_;
    WaylandServices& services_;
    const x11::EndSignals& endSignals_;
};

}  // namespace tovik::wayland
