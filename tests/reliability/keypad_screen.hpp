// The running keypad as a test sees it on the X display: where its window stands, what lies
// under a screen point, the pointer driven through XTest, and a handshake that proves the
// keypad has handled every earlier event.
#pragma once

#include <X11/Xlib.h>

#include <chrono>

#include "keys/key_tables.hpp"
#include "toolkit/events.hpp"

namespace tovik::reliability {

// Whether a window manager runs: the root names a check window that names itself.
bool windowManagerPresent(Display* display);

// What a screen point is on the keypad, by the design at the display's 96 dpi.
struct KeypadSpot {
    enum Kind : std::uint8_t { Outside, Key, CloseKey, PanelBackground, Other } kind = Outside;
    KeyGroup group = KeyGroup::Functions;
    int index = -1;
};

class KeypadScreen {
public:
    // Throws when the window is not the keypad's size at 96 dpi or XTest is missing.
    KeypadScreen(Display* display, Window keypad);

    [[nodiscard]] const Form& form() const { return form_; }
    [[nodiscard]] Point origin() const { return origin_; }
    [[nodiscard]] PixelRect onScreen(const PixelRect& client) const;
    [[nodiscard]] PixelRect keyOnScreen(KeyGroup group, int index) const;
    [[nodiscard]] KeypadSpot spotAt(Point screen) const;

    void move(Point screen);
    void button(MouseButton button, bool press);

    // Moves the pointer off and onto a key and waits until the screen shows the key go plain
    // and then lit: the keypad has then handled everything sent before. Then a request the
    // window manager answers shows it has finished any move, and the window's position is read
    // again, as a drag may have moved it. False if a wait ran out.
    bool settle(std::chrono::steady_clock::duration wait);

    // Once the window manager has answered a request sent now, it has handled everything sent
    // before. True at once when no window manager runs; false if the wait ran out.
    bool windowManagerRoundTrip(std::chrono::steady_clock::duration wait);

    // Waits until the window stands somewhere else than at from (a move has begun); reads its
    // position again. False if the wait ran out.
    bool waitForMove(Point from, std::chrono::steady_clock::duration wait);

    // Waits until the corner label has changed what it shows: by then the clock shows the
    // date and time (the signature lasts five ticks), and every font the keypad uses is open.
    bool waitForClock(std::chrono::steady_clock::duration wait);

private:
    using Deadline = std::chrono::steady_clock::time_point;
    bool waitForColour(Point screen, unsigned long rgb, Deadline end);
    bool roundTrip(Deadline end);
    bool handshake(Deadline end);
    Point readOrigin() const;

    Display* display_;
    Window keypad_;
    Window probe_;  // unmapped: what the window manager's answers are about
    Form form_;
    Point origin_{0, 0};
};

}  // namespace tovik::reliability
