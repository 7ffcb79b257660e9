// Something besides the display that the program's one loop waits on: a descriptor, the events
// it waits for there now, and a deadline of its own.
#pragma once

#include <poll.h>

#include <chrono>
#include <optional>

namespace tovik::desktop {

class PollSource {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~PollSource() = default;
    [[nodiscard]] virtual int descriptor() const = 0;
    // What to wait for on the descriptor now (POLLIN, and POLLOUT while a write is pending).
    [[nodiscard]] virtual short events() const = 0;
    // When dispatch must run even if the descriptor stays quiet (a call's timeout).
    [[nodiscard]] virtual std::optional<Clock::time_point> deadline() const = 0;
    // Handles everything that has arrived; called when the descriptor is ready or the deadline
    // passed, and once before the loop first waits.
    virtual void dispatch() = 0;
};

}  // namespace tovik::desktop
