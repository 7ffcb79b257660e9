// A headless stand-in for the native window and the system services.
#pragma once

#include <string>
#include <vector>

#include "platform/toolkit.hpp"

namespace tovik::testing {

inline constexpr Hwnd kFakeHandle = 0x1234;  // 4660

class RecordingSurface final : public Surface {
public:
    std::vector<PixelRect> invalidated;
    std::vector<Point> moves;

    Hwnd handle() const override { return kFakeHandle; }
    void invalidate(const PixelRect& area) override { invalidated.push_back(area); }
    void moveTo(Point topLeft) override { moves.push_back(topLeft); }
};

// Dates as YYYY-MM-DD and times as HH:MM:SS, so tests read them plainly.
class FakeServices final : public Services {
public:
    PixelRect primary{0, 0, 1024, 768};
    std::vector<PixelRect> screens{primary};  // what monitors() gives
    LocalDateTime time{2026, 12, 18, 14, 30, 5};
    std::vector<LocalDateTime> readings;  // every call of now()
    int endRequests = 0;

    PixelRect primaryMonitor() override { return primary; }
    std::vector<PixelRect> monitors() override { return screens; }
    LocalDateTime now() override {
        readings.push_back(time);
        return time;
    }
    std::string shortDate(const LocalDateTime& when) override;
    std::string timeWithSeconds(const LocalDateTime& when) override;
    void endProgram() override { ++endRequests; }
};

}  // namespace tovik::testing
