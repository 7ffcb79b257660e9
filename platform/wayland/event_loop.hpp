// The program's one loop on Wayland, single-threaded: the compositor's events, a tick at every
// whole multiple of the tick interval on the clock, and the end signals, waited for together in
// the Linux loops' one wait.
#pragma once

#include <poll.h>
#include <wayland-client.h>

#include <array>
#include <chrono>
#include <functional>

#include "platform/linux/end_signals.hpp"
#include "platform/wayland/services.hpp"
#include "platform/wayland/window/native_window.hpp"
#include "toolkit/events.hpp"

namespace tovik::wayland {

class EventLoop {
public:
    EventLoop(wl_display* display, LayerWindow& window, FormEvents& events,
              std::chrono::milliseconds tickInterval, WaylandServices& services,
              const desktop::EndSignals& endSignals, std::function<void()> afterFirstFrame)
        : display_(display),
          window_(window),
          events_(events),
          tickInterval_(tickInterval),
          services_(services),
          endSignals_(endSignals),
          afterFirstFrame_(std::move(afterFirstFrame)) {}

    enum class End : std::uint8_t { Program, Signal, LostCompositor };
    struct Ending {
        End how = End::Program;
        int signal = 0;  // for End::Signal
    };
    // Runs the load step and shows the window, then runs until the program ends it, the
    // compositor closes the window or goes away, or an end signal comes.
    Ending run();

private:
    // Dispatches the events already read, paints what they changed and sends it all, the first
    // frame followed by the start's work that need not come before it; false when the
    // compositor is gone.
    bool prepared();
    // Waits for the display and the end signals, no longer than timeout, and reads what the
    // display sent; false when the compositor is gone.
    bool waited(std::array<pollfd, 2>& waits, std::chrono::nanoseconds timeout);

    wl_display* display_;
    LayerWindow& window_;
    FormEvents& events_;
    std::chrono::milliseconds tickInterval_;
    WaylandServices& services_;
    const desktop::EndSignals& endSignals_;
    std::function<void()> afterFirstFrame_;  // runs once, after the first frame went out
};

}  // namespace tovik::wayland
