// The window's move by a press on a panel's background, the pointer's left button or a finger
// alike: the window follows the press until it is up.
#pragma once

#include <optional>

#include "toolkit/events.hpp"
#include "toolkit/window_drag.hpp"

namespace tovik::wayland {

// The window as a press moves it: placed by its top-left, and told where the press is while
// the drag lasts (screen pixels), or that it is over.
class DraggedWindow : public Surface {
public:
    virtual void dragPointerAt(std::optional<Point> screen) = 0;
};

class PressMove {
public:
    PressMove(DraggedWindow& window, const Form& form)
        : window_(window), form_(form), drag_(window) {}
    // The form's handlers, asked where each move may take the window.
    void attach(FormEvents& events) { drag_.attach(events); }

    // A press went down at client (form pixels): a move it starts measures from there. One that
    // comes while the window follows another changes nothing.
    void pressed(Point client);
    // The press is on a panel's background: the window follows it.
    void begin();
    // The press is at client, still down or not. true: the move took it, and nothing else is
    // to see it.
    bool moved(Point client, bool down);
    // The press is up, or the device that made it is gone.
    void end();

private:
    // While the press is down the compositor gives positions from where the window was when it
    // went down (sway does so), so the drag measures from there: the place at the press plus
    // the press's way since.
    [[nodiscard]] Point screen(Point client) const {
        return {windowAtPress_.x + client.x, windowAtPress_.y + client.y};
    }

    DraggedWindow& window_;
    const Form& form_;
    WindowDrag drag_;
    Point windowAtPress_{0, 0}, pressAt_{0, 0};
};

}  // namespace tovik::wayland
