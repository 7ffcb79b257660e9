#include "platform/x11/event_loop.hpp"

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "platform/linux/local_clock.hpp"
#include "platform/linux/poll_wait.hpp"
#include "platform/x11/x_error_policy.hpp"
#include "toolkit/tick_schedule.hpp"

namespace tovik::x11 {
namespace {

// Motion the window has not yet seen is superseded by the next motion already queued.
bool superseded(Display* display, const XEvent& event) {
    if (event.type != MotionNotify || XEventsQueued(display, QueuedAlready) == 0) return false;
    XEvent next;
    XPeekEvent(display, &next);
    return next.type == MotionNotify && next.xmotion.window == event.xmotion.window;
}

// An error the keypad cannot live without ends the loop by unwinding, so that the keyboard
// still gives its keycodes back.
void endOnFatalXError() {
    if (const auto reason = fatalXError()) throw std::runtime_error(*reason);
}

// The other source's part of a wait, where there is one: its descriptor and events in entry,
// and the time left cut to its deadline.
std::chrono::nanoseconds waitForSource(const desktop::PollSource* source, pollfd& entry,
                                       std::chrono::nanoseconds left) {
    if (source == nullptr) return left;
    entry = {source->descriptor(), source->events(), 0};
    if (const auto due = source->deadline()) {
        left = std::min(left, std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  *due - desktop::PollSource::Clock::now()));
    }
    return left;
}

// Whether the other source has work after a wait: its descriptor is ready or its deadline passed.
bool sourceReady(const desktop::PollSource* source, const pollfd& entry) {
    if (source == nullptr) return false;
    if (entry.revents != 0) return true;
    const auto due = source->deadline();
    return due && *due <= desktop::PollSource::Clock::now();
}

}  // namespace

void EventLoop::dispatch(XEvent& event) {
    if (monitors_.changedBy(event)) {
        events_.screensChanged(window_.positionOnScreen());
        return;
    }
    switch (event.type) {
        case MotionNotify:
        case EnterNotify:
        case ButtonPress:
        case ButtonRelease: pointer_.handle(event); break;
        default:
            if (!keyboard_.handle(event)) window_.handle(event);
            break;
    }
}

// Once per handled event: what the handler changed goes to the screen together with the key
// events it queued, in one flush. Tells whether the work after the first paint ran.
bool EventLoop::settle() {
    window_.settle();
    XFlush(window_.display());
    if (afterFirstPaint_ && window_.painted()) {
        std::exchange(afterFirstPaint_, nullptr)();
        XFlush(window_.display());
        return true;
    }
    return false;
}

// Handles what Xlib has queued; tells whether events may still sit in Xlib's buffers unseen by
// ppoll: a handler waited for a reply (the wait reads whatever comes before the reply), or the
// work after the first paint ran (the icon's large write may read while it waits).
bool EventLoop::handleQueued() {
    Display* display = window_.display();
    const unsigned long readBefore = LastKnownRequestProcessed(display);
    bool mayHoldEvents = false;
    while (!services_.ended() && XEventsQueued(display, QueuedAlready) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (!superseded(display, event)) dispatch(event);
        mayHoldEvents = settle() || mayHoldEvents;
    }
    return mayHoldEvents || LastKnownRequestProcessed(display) != readBefore;
}

// A person's mouse asks for hundreds of motions a second, so the loop makes no system call it
// can do without: the X connection is read when ppoll says it has data (one read takes all
// there is) or where events may sit in Xlib's buffers unseen by ppoll; the end signals only
// when ppoll says one came.
int EventLoop::run() {
    Display* display = window_.display();
    events_.load();
    settle();
    TickSchedule ticks(tickInterval_, desktop::wallClock());
    std::array<pollfd, 3> waitFor{{{ConnectionNumber(display), POLLIN, 0},
                                   {endSignals_.descriptor(), POLLIN, 0},
                                   {-1, 0, 0}}};  // the other source, where there is one
    bool mayHoldEvents = true;                    // the load step waited for replies
    bool sourceDue = source_ != nullptr;          // its messages are handled before the first wait
    while (!services_.ended()) {
        if (ticks.due(desktop::wallClock())) {
            events_.tick();
            settle();
            ticks.ticked(desktop::wallClock());
        }
        if (sourceDue) {
            source_->dispatch();
            sourceDue = false;
        }
        if (mayHoldEvents) XEventsQueued(display, QueuedAfterReading);
        mayHoldEvents = handleQueued();
        endOnFatalXError();  // errors are read with the events
        if (mayHoldEvents || services_.ended()) continue;
        // A keymap change comes as a burst of events: the keyboard reads the map once they are
        // all handled. Its replies may bring events along.
        if (keyboard_.settle()) {
            mayHoldEvents = true;
            continue;
        }
        desktop::waitForAny(waitFor,
                            waitForSource(source_, waitFor[2], ticks.left(desktop::wallClock())));
        if ((waitFor[1].revents & POLLIN) != 0) {
            if (const auto signal = endSignals_.arrived()) return *signal;
        }
        mayHoldEvents = waitFor[0].revents != 0;
        sourceDue = sourceReady(source_, waitFor[2]);
    }
    return 0;
}

}  // namespace tovik::x11
