// The corner label: the signature for the first five ticks, then the local date above the
// local time, renewed every tick.
#pragma once

#include <cstdint>

#include "toolkit/form.hpp"
#include "toolkit/services.hpp"

namespace tovik {

inline constexpr int kTimerIntervalMs = 1000;
inline constexpr std::int16_t kSignatureTickCount = 5;
inline constexpr double kClockFontPoints = 10;

class ClockCaption {
public:
    void tick(Form& form, ControlId label, Services& services);

    [[nodiscard]] std::int16_t signatureTicks() const { return SignatureTicks; }

private:
    std::int16_t SignatureTicks = 0;
};

}  // namespace tovik
