// The program's one loop: X events, and a tick at every whole multiple of the tick interval on
// the clock (every second, for a one-second interval), and another source where the keys take
// a route of their own (see keyboard_route.hpp). It sleeps in ppoll between them; the end signals
// end it.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>

#include "platform/linux/end_signals.hpp"
#include "platform/linux/poll_source.hpp"
#include "platform/x11/keyboard/native_keyboard.hpp"
#include "platform/x11/services.hpp"
#include "platform/x11/window/monitors.hpp"
#include "platform/x11/window/native_window.hpp"
#include "platform/x11/window/pointer_input.hpp"

namespace tovik::x11 {

class EventLoop {
public:
    // afterFirstPaint runs once, right after the window's first paint has gone to the screen:
    // the place for start-up work the window need not wait for. source, where not null, is
    // waited on beside the display.
    EventLoop(NativeWindow& window, PointerInput& pointer, Monitors& monitors,
              XTestKeyboard& keyboard, FormEvents& events, std::chrono::milliseconds tickInterval,
              X11Services& services, const desktop::EndSignals& endSignals,
              std::function<void()> afterFirstPaint, desktop::PollSource* source = nullptr)
        : window_(window),
          pointer_(pointer),
          monitors_(monitors),
          keyboard_(keyboard),
          events_(events),
          tickInterval_(tickInterval),
          services_(services),
          endSignals_(endSignals),
          afterFirstPaint_(std::move(afterFirstPaint)),
          source_(source) {}

    // Runs the load step, then events until the program ends. Gives the signal that ended it,
    // or 0 when the program ended itself.
    int run();

private:
    void dispatch(XEvent& event);
    bool settle();
    bool handleQueued();

    NativeWindow& window_;
    PointerInput& pointer_;
    Monitors& monitors_;
    XTestKeyboard& keyboard_;
    FormEvents& events_;
    std::chrono::milliseconds tickInterval_;
    X11Services& services_;
    const desktop::EndSignals& endSignals_;
    std::function<void()> afterFirstPaint_;
    desktop::PollSource* source_;
};

}  // namespace tovik::x11
