#include "platform/linux/poll_wait.hpp"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <system_error>

namespace tovik::desktop {
namespace {

constexpr std::chrono::nanoseconds kLongestWait = std::chrono::hours(24);

timespec asTimespec(std::chrono::nanoseconds left) {
    left = std::max(std::chrono::nanoseconds::zero(), left);
    const auto seconds = std::chrono::floor<std::chrono::seconds>(left);
    return {static_cast<time_t>(seconds.count()), static_cast<long>((left - seconds).count())};
}

}  // namespace

void waitForAny(std::span<pollfd> waits, std::chrono::nanoseconds timeout) {
    // No loop sleeps past its next tick; the bound only keeps the sum below from overflowing.
    const auto until = std::chrono::steady_clock::now() + std::min(timeout, kLongestWait);
    while (true) {
        const timespec left = asTimespec(until - std::chrono::steady_clock::now());
        if (ppoll(waits.data(), waits.size(), &left, nullptr) >= 0) return;
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "ppoll");
    }
}

}  // namespace tovik::desktop
