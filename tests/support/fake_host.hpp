// Headless stand-ins for what a backend gives the handlers: the native window, the window
// system's intents, the keyboard and the system services.
#pragma once

#include <string>
#include <vector>

#include "support/key_fixture.hpp"
#include "toolkit/form.hpp"
#include "toolkit/keyboard.hpp"
#include "toolkit/services.hpp"
#include "toolkit/window_host.hpp"

namespace tovik::testing {

class RecordingFormWindow final : public FormWindow {
public:
    std::vector<PixelRect> invalidated;
    std::vector<Point> moves;

    void invalidate(const PixelRect& area) override { invalidated.push_back(area); }
    void moveTo(Point topLeft) override { moves.push_back(topLeft); }
};

// Every intent asked for, in order: "seeThrough 0xFF0000", "stayOnTop", "neverActivate",
// "beginMove".
class RecordingWindowHost final : public WindowHost {
public:
    std::vector<std::string> intents;

    void seeThrough(Colour key) override;
    void stayOnTop() override { intents.emplace_back("stayOnTop"); }
    void neverActivate() override { intents.emplace_back("neverActivate"); }
    void beginMove() override { intents.emplace_back("beginMove"); }
};

// The key events as a US layout sends them, the text they are meant to type, and where the
// flushes fell among the events.
class RecordingKeyboard final : public Keyboard {
public:
    std::vector<KeyEvent> keys;
    std::string typed;
    std::vector<std::size_t> flushes;  // how many key events had come at each flush

    void type(const Keystroke& keystroke) override {
        typed += keystroke.text;
        sendUsEvents(keystroke);
    }
    void press(VirtualKey key) override { keys.push_back({key, true}); }
    void release(VirtualKey key) override { keys.push_back({key, false}); }
    void flush() override { flushes.push_back(keys.size()); }

    void clear() {
        keys.clear();
        typed.clear();
        flushes.clear();
    }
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
