// The seat's pointer over the window: motions and buttons routed to the form's controls, and
// the window's own move while the left button, pressed on a panel's background, stays down.
// While a finger holds the window the pointer's buttons and motions go nowhere.
#pragma once

#include <wayland-client.h>

#include <cstdint>

#include "platform/wayland/window/window_move.hpp"
#include "toolkit/events.hpp"

namespace tovik::wayland {

class PointerInput {
public:
    PointerInput(WindowMove& move, const Form& form) : move_(move), form_(form) {}
    ~PointerInput();
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    void attach(EventRouter& router) { router_ = &router; }

    // Takes the seat's pointer when it has one (a seat without input devices gains one only
    // while some virtual pointer exists), lets go of it when it has none.
    void seatChanged(wl_seat* seat, std::uint32_t capabilities);

    // What the pointer reports, each event with this input as its data.
    static const wl_pointer_listener& listener();

private:
    // Where the pointer is, in the form's pixels: surface coordinates times the scale.
    [[nodiscard]] Point client() const;

    static void enter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                      wl_fixed_t x, wl_fixed_t y);
    static void leave(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface);
    static void motion(void* data, wl_pointer* pointer, std::uint32_t time, wl_fixed_t x,
                       wl_fixed_t y);
    static void button(void* data, wl_pointer* pointer, std::uint32_t serial, std::uint32_t time,
                       std::uint32_t code, std::uint32_t state);
    void moved(wl_fixed_t x, wl_fixed_t y);

    WindowMove& move_;
    const Form& form_;
    EventRouter* router_ = nullptr;
    wl_pointer* pointer_ = nullptr;
    bool over_ = false;  // the pointer is over the window (or held by its press)
    wl_fixed_t x_ = 0, y_ = 0;
    bool leftDown_ = false;
};

}  // namespace tovik::wayland
