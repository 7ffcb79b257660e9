#include "clock/clock_caption.hpp"

#include <string>

namespace tovik {

void ClockCaption::tick(Form& form, ControlId label, Services& services) {
    if (SignatureTicks < kSignatureTickCount) {
        ++SignatureTicks;
        return;
    }
    // One reading for both lines, so a caption never pairs a date and a time from either side
    // of midnight.
    const LocalDateTime now = services.now();
    const std::string caption = services.shortDate(now) + "\r\n" + services.timeWithSeconds(now);
    form.setCaption(label, caption);
    form.setFontSize(label, kClockFontPoints);
}

}  // namespace tovik
