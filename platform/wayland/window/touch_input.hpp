// The seat's touchscreen on the window, as the pointer's left button: a finger put down is the
// pointer moved there and pressed, its motions the pointer's, its lifting the release, so a tap
// on a key types it, a finger on a panel's background moves the window and the hover light is
// left where a pointer would leave it. One finger at a time: the first one down is followed
// until it is up; one that comes down meanwhile is ignored for as long as it stays, and so is
// one put down while the pointer's left button holds the window. A drag measures the finger
// from where the window was when it went down, as the pointer's (sway 1.8 on and labwc give a
// touch's positions so; sway before 1.8 and river, by their sources, from where the surface is
// at each motion, under which a finger's drag does not follow it well).
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <optional>

#include "platform/wayland/window/window_move.hpp"
#include "toolkit/events.hpp"

namespace tovik::wayland {

class TouchInput {
public:
    TouchInput(WindowMove& move, const Form& form) : move_(move), form_(form) {}
    ~TouchInput();
    TouchInput(const TouchInput&) = delete;
    TouchInput& operator=(const TouchInput&) = delete;

    void attach(EventRouter& router) { router_ = &router; }

    // Takes the seat's touch device when it has one, lets go of it when it has none.
    void seatChanged(wl_seat* seat, std::uint32_t capabilities);

    // What the touch device reports, each event with this input as its data.
    static const wl_touch_listener& listener();

private:
    static void down(void* data, wl_touch* touch, std::uint32_t serial, std::uint32_t time,
                     wl_surface* surface, std::int32_t id, wl_fixed_t x, wl_fixed_t y);
    static void up(void* data, wl_touch* touch, std::uint32_t serial, std::uint32_t time,
                   std::int32_t id);
    static void motion(void* data, wl_touch* touch, std::uint32_t time, std::int32_t id,
                       wl_fixed_t x, wl_fixed_t y);
    static void cancel(void* data, wl_touch* touch);
    // The form's pixel under the finger, from its surface coordinates.
    [[nodiscard]] Point client(wl_fixed_t x, wl_fixed_t y) const;
    // The finger followed is gone without lifting: nothing is clicked.
    void lost();

    WindowMove& move_;
    const Form& form_;
    EventRouter* router_ = nullptr;
    wl_touch* touch_ = nullptr;
    std::optional<std::int32_t> finger_;  // the touch point followed
    Point at_{0, 0};                      // where it is, in the form's pixels
};

}  // namespace tovik::wayland
