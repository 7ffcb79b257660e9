// The program's one loop: X events, and a tick at every whole second of the clock, nothing
// else. It sleeps in ppoll between them; SIGINT and SIGTERM end it.
#pragma once

#include <X11/Xlib.h>

#include "platform/toolkit.hpp"
#include "platform/x11/end_signals.hpp"
#include "platform/x11/native_window.hpp"
#include "platform/x11/pointer_input.hpp"
#include "platform/x11/x11_services.hpp"
#include "platform/x11/xtest_keyboard.hpp"

namespace tovik::x11 {

class EventLoop {
public:
    EventLoop(NativeWindow& window, PointerInput& pointer, FormEvents& events,
              X11Services& services, XTestKeyboard& keyboard, const EndSignals& endSignals)
        : window_(window),
          pointer_(pointer),
          events_(events),
          services_(services),
          keyboard_(keyboard),
          endSignals_(endSignals) {}

    // Runs the load step, then events until the program ends. Gives the signal that ended it,
    // or 0 when the program ended itself.
    int run();

private:
    void dispatch(const XEvent& event);
    void settle();

    NativeWindow& window_;
    PointerInput& pointer_;
    FormEvents& events_;
    X11Services& services_;
    XTestKeyboard& keyboard_;
    const EndSignals& endSignals_;
    bool keypadKeysBound_ = false;
};

}  // namespace tovik::x11
