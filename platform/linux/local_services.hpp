// What both Linux backends give the handlers alike: the local time in the user's locale, and
// ending the program. Each backend adds its monitors.
#pragma once

#include <string>

#include "platform/linux/local_clock.hpp"
#include "toolkit/services.hpp"

namespace tovik::desktop {

class LocalServices : public Services {
public:
    LocalDateTime now() final { return clock_.now(); }
    std::string shortDate(const LocalDateTime& when) final { return clock_.shortDate(when); }
    std::string timeWithSeconds(const LocalDateTime& when) final {
        return clock_.timeWithSeconds(when);
    }
    // The event loop stops before the next event; cleaning up still runs.
    void endProgram() final { ended_ = true; }

    [[nodiscard]] bool ended() const { return ended_; }

private:
    LocalClock clock_;
    bool ended_ = false;
};

}  // namespace tovik::desktop
