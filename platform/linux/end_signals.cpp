#include "platform/linux/end_signals.hpp"

#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <system_error>

namespace tovik::desktop {
namespace {

// Every signal that ends a process by default and can be caught, but SIGPIPE: a terminal
// closed (SIGHUP), a quit key, a stray user signal or alarm must not leave the keypad's keycodes
// in the user's keymap.
constexpr std::array kEndSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};

sigset_t endSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kEndSignals) sigaddset(&set, signal);
    return set;
}

int blockAndOpen() {
    // A write to a closed pipe or socket fails with EPIPE instead; the X connection's loss is
    // the IO error handler's to report.
    std::signal(SIGPIPE, SIG_IGN);
    const sigset_t set = endSignalSet();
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
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
}

}  // namespace tovik::desktop
