// The one wait of both Linux loops: the descriptors they watch, for no longer than the time to
// their next tick, in ppoll.
#pragma once

#include <poll.h>

#include <chrono>
#include <span>

namespace tovik::desktop {

// Sleeps until one of waits is ready or timeout has passed, and sets their revents. A signal
// that interrupts the sleep (one the end signals do not take) resumes it for the time left.
// Throws std::system_error when ppoll fails.
void waitForAny(std::span<pollfd> waits, std::chrono::nanoseconds timeout);

}  // namespace tovik::desktop
