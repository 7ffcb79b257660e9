/*
 * Turns SIGINT and SIGTERM into data on a descriptor that a loop can poll, and lets the process
 * die by the signal afterwards.
 */
#include "platform/x11/end_signals.hpp"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <system_error>

namespace tovik::x11 {
namespace {

sigset_t endSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

int blockAndOpen() {
    const sigset_t set = endSignalSet();
    // Blocked first: an unblocked signal would take its default action instead of waiting for the
    // descriptor.
    sigprocmask(SIG_BLOCK, &set, nullptr);
    const int descriptor = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "signalfd");
    return descriptor;
}

}  // namespace

EndSignals::EndSignals() : descriptor_(blockAndOpen()) {}

EndSignals::~EndSignals() { close(descriptor_); }

std::optional<int> EndSignals::arrived() const {
    signalfd_siginfo info{};
    // The descriptor is non-blocking, so with no signal pending the read fails at once and the
    // result is empty.
    if (read(descriptor_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) {
        return std::nullopt;
    }
    return static_cast<int>(info.ssi_signo);
}

void endBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    // Raised while still blocked, the signal would only stay pending and the process would run on.
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
}

}  // namespace tovik::x11
