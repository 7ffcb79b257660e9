#include "platform/wayland/event_loop.hpp"

#include <sys/timerfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include "platform/linux/local_clock.hpp"
#include "toolkit/tick_schedule.hpp"

namespace tovik::wayland {
namespace {

// A timer firing at every whole multiple of interval on the wall clock, as the clock's seconds
// turn; set again when the clock is set (the time shown then changes at once).
class Ticks {
public:
    explicit Ticks(std::chrono::milliseconds interval)
        : interval_(interval),
          descriptor_(timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK)) {
        if (descriptor_ < 0) throw std::system_error(errno, std::generic_category(), "timerfd");
        arm();
    }
    ~Ticks() { close(descriptor_); }
    Ticks(const Ticks&) = delete;
    Ticks& operator=(const Ticks&) = delete;

    [[nodiscard]] int descriptor() const { return descriptor_; }
    // Whether a tick is due since the last look; ticks missed meanwhile make one.
    [[nodiscard]] bool fired() const {
        std::uint64_t count = 0;
        if (read(descriptor_, &count, sizeof count) == static_cast<ssize_t>(sizeof count)) {
            return true;
        }
        if (errno != ECANCELED) return false;
        arm();
        return true;
    }

private:
    void arm() const {
        const WallTime next = nextTickAfter(desktop::wallClock(), interval_);
        const auto period = std::chrono::duration_cast<std::chrono::seconds>(interval_);
        itimerspec schedule{};
        schedule.it_interval = {
            static_cast<time_t>(period.count()),
            static_cast<long>(std::chrono::nanoseconds(interval_ - period).count())};
        schedule.it_value = {static_cast<time_t>(next.seconds), next.nanoseconds};
        timerfd_settime(descriptor_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &schedule,
                        nullptr);
    }

    std::chrono::milliseconds interval_;
    int descriptor_;
};

}  // namespace

bool EventLoop::prepared() {
    while (true) {
        // Events already read go first; then what they changed goes out.
        while (wl_display_prepare_read(display_) != 0) {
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
        std::exchange(afterFirstFrame_, nullptr)();
    }
}

bool EventLoop::waited(std::array<pollfd, 3>& waits) {
    while (poll(waits.data(), waits.size(), -1) < 0) {
        if (errno != EINTR) {
            wl_display_cancel_read(display_);
            throw std::system_error(errno, std::generic_category(), "poll");
        }
    }
    if ((waits[0].revents & (POLLIN | POLLERR | POLLHUP)) == 0) {
        wl_display_cancel_read(display_);
        return true;
    }
    return wl_display_read_events(display_) >= 0;
}

EventLoop::Ending EventLoop::run() {
    const Ticks ticks(tickInterval_);
    while (!services_.ended() && !window_.closed()) {
        if (!prepared()) return {End::LostCompositor};
        std::array<pollfd, 3> waits{{{wl_display_get_fd(display_), POLLIN, 0},
                                     {ticks.descriptor(), POLLIN, 0},
                                     {endSignals_.descriptor(), POLLIN, 0}}};
        if (!waited(waits) || wl_display_dispatch_pending(display_) < 0) {
            return {End::LostCompositor};
        }
        if ((waits[2].revents & POLLIN) != 0) {
            if (const auto signal = endSignals_.arrived()) return {End::Signal, *signal};
        }
        if ((waits[1].revents & POLLIN) != 0 && ticks.fired()) events_.tick();
    }
    return {End::Program};
}

}  // namespace tovik::wayland
