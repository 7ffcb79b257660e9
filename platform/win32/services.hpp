// The system services the handlers use, from kernel32 and user32.
#pragma once

#include "toolkit/services.hpp"

namespace tovik::win32 {

class Win32Services final : public Services {
public:
    // The primary screen, at the origin of the screen's coordinates.
    PixelRect primaryMonitor() override;
    // The work areas: a window under the taskbar is as lost as one off every monitor.
    std::vector<PixelRect> monitors() override;
    LocalDateTime now() override;
    std::string shortDate(const LocalDateTime& when) override;
    std::string timeWithSeconds(const LocalDateTime& when) override;
    [[noreturn]] void endProgram() override;
};

}  // namespace tovik::win32
