/*
 * Each pass of run() ticks if due, lets prepared() dispatch, paint and flush, sleeps in waited(),
 * then dispatches what was read. When prepared() returns true it has announced a read to
 * libwayland, and waited() must either perform or cancel it on every path out.
 */
#include "platform/wayland/event_loop.hpp"

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/linux/local_clock.hpp"
#include "platform/linux/poll_wait.hpp"
#include "toolkit/tick_schedule.hpp"

namespace tovik::wayland {
bool EventLoop::prepared() {
    while (true) {
        // Events already read go first; then what they changed goes out.
        while (wl_display_prepare_read(display_) != 0) {
            // Announcing a read fails while events are still queued, and polling then could sleep
            // on events that have already arrived.
            if (wl_display_dispatch_pending(display_) < 0) return false;
        }
        window_.paintPending();
        if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display_);
            return false;
        }
        if (!afterFirstFrame_ || !window_.painted()) return true;
        // Its work may wait for the compositor, which needs the read given back.
        wl_display_cancel_read(display_);
        // Emptied before the call, so it cannot run twice; the next round dispatches and paints
        // whatever it caused.
        std::exchange(afterFirstFrame_, nullptr)();
    }
}

bool EventLoop::waited(std::array<pollfd, 2>& waits, std::chrono::nanoseconds timeout) {
    try {
        desktop::waitForAny(waits, timeout);
    } catch (const std::system_error&) {
        wl_display_cancel_read(display_);
        throw;
    }
    // A timeout or a signal alone leaves nothing to read. Errors and hangups go on to the read,
    // which reports them.
    if ((waits[0].revents & (POLLIN | POLLERR | POLLHUP)) == 0) {
        wl_display_cancel_read(display_);
        return true;
    }
    return wl_display_read_events(display_) >= 0;
}

EventLoop::Ending EventLoop::run() {
    events_.load();
    window_.show();
    TickSchedule ticks(tickInterval_, desktop::wallClock());
    while (!services_.ended() && !window_.closed()) {
        if (ticks.due(desktop::wallClock())) {
            events_.tick();
            ticks.ticked(desktop::wallClock());
        }
        if (!prepared()) return {End::LostCompositor};
        std::array<pollfd, 2> waits{
            {{wl_display_get_fd(display_), POLLIN, 0}, {endSignals_.descriptor(), POLLIN, 0}}};
        if (!waited(waits, ticks.left(desktop::wallClock())) ||
            wl_display_dispatch_pending(display_) < 0) {
            return {End::LostCompositor};
        }
        // Without a signal to report, the loop carries on.
        if ((waits[1].revents & POLLIN) != 0) {
            if (const auto signal = endSignals_.arrived()) return {End::Signal, *signal};
        }
    }
    return {End::Program};
}

}  // namespace tovik::wayland
