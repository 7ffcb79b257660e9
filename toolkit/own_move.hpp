// The program's own move loop, where the window system's would take the focus.
#pragma once

#include <cstdint>

#include "toolkit/events.hpp"

namespace tovik {

// The window follows the pointer while the left button stays down, checked on every move, so
// a release that never arrived (another desktop took the mouse, a flick too fast) ends it all
// the same.
class OwnMove {
public:
    explicit OwnMove(FormWindow& window) : formWindow_(window) {}
    // The form's handlers, asked where each move may take the window.
    void attach(FormEvents& events) { events_ = &events; }

    enum class Step : std::uint8_t {
        NotDragging,  // the move is the window's to route
        Moved,        // the window followed the pointer
        Ended,        // the button was up: the drag is over and whoever holds the mouse lets go
    };

    // The left button went down at pointer, with the window's top-left at window (screen
    // pixels). Whatever an earlier drag left is forgotten.
    void begin(Point pointer, Point window);
    Step moved(Point pointer, bool leftButtonDown);
    void end() { active_ = false; }
    [[nodiscard]] bool active() const { return active_; }

private:
    FormWindow& formWindow_;
    FormEvents* events_ = nullptr;
    bool active_ = false;
    Point startPointer_{0, 0}, startWindow_{0, 0}, window_{0, 0};
};

}  // namespace tovik
