// The signals that end a process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM)
// as something the event loop waits for: blocked from the start, so they stay pending until the
// loop reads them from a signalfd, and the program ends cleanly whenever they come. SIGPIPE is
// ignored.
#pragma once

#include <optional>

namespace tovik::desktop {

class EndSignals {
public:
    // Blocks the signals; call it first, before anything can take long.
    EndSignals();
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    [[nodiscard]] int descriptor() const { return descriptor_; }
    // The end signal that has come, if one has (read from the descriptor, so told once).
    [[nodiscard]] std::optional<int> arrived() const;

private:
    int descriptor_;
};

// Ends the process by the signal, as it would have ended without it being caught.
void endBySignal(int signal);

}  // namespace tovik::desktop
