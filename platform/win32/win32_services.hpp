// The system services the handlers use, from kernel32 and user32.
#pragma once

#include "platform/toolkit.hpp"

namespace tovik::win32 {

class Win32Services final : public Services {
public:
    int screenWidthPixels() override;
    LocalDateTime now() override;
    std::string shortDate(const LocalDateTime& when) override;
    std::string timeWithSeconds(const LocalDateTime& when) override;
    [[noreturn]] void endProgram() override;
};

}  // namespace tovik::win32
