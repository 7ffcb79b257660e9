// The press on the window, the pointer's or a finger's, one at a time, and the window's move
// by a press on a panel's background: the window follows the press until it is up.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/events.hpp"
#include "toolkit/own_move.hpp"

namespace tovik::wayland {

// The window as a press moves it: placed by its top-left, and told where the press is while
// the drag lasts (screen pixels), or that it is over.
class DraggedWindow : public FormWindow {
public:
    virtual void dragPointerAt(std::optional<Point> screen) = 0;
};

enum class PressDevice : std::uint8_t { Pointer, Touch };

class WindowMove {
public:
    WindowMove(DraggedWindow& window, const Form& form)
        : window_(window), form_(form), drag_(window) {}
    // The form's handlers, asked where each move may take the window.
    void attach(FormEvents& events) { drag_.attach(events); }

    // Whether the device's buttons and touches may reach the form: no other device's press
    // holds the window.
    [[nodiscard]] bool free(PressDevice device) const { return !holder_ || *holder_ == device; }
    // The device's press (the pointer's left button, a finger) went down at client (form
    // pixels) and holds the window until it is up; a move it starts measures from there. One
    // that comes while the window follows another changes nothing.
    void pressed(PressDevice device, Point client);
    // The press is on a panel's background: the window follows it.
    void begin();
    // The device is at client, its press still down or not. true: the move took it, or another
    // device's press holds the window, and nothing else is to see it.
    bool moved(PressDevice device, Point client, bool down);
    // The device's press is up, or the device is gone.
    void released(PressDevice device);

private:
    // While the press is down the compositor gives positions from where the window was when it
    // went down (sway does so), so the drag measures from there: the place at the press plus
    // the press's way since.
    [[nodiscard]] Point screen(Point client) const {
        return {windowAtPress_.x + client.x, windowAtPress_.y + client.y};
    }

    DraggedWindow& window_;
    const Form& form_;
    OwnMove drag_;
    std::optional<PressDevice> holder_;
    Point windowAtPress_{0, 0}, pressAt_{0, 0};
};

}  // namespace tovik::wayland
