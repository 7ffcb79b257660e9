/*
 * Passes the seat's pointer events to the form's router, after offering motions to the window
 * move. The static callbacks find their object through the data pointer. Enter and motion store
 * the surface position, which button() reuses because button events carry none. Motions and
 * buttons count only between enter and leave, which over_ tracks, and buttons also need an
 * attached router.
 */
#include "platform/wayland/window/pointer_input.hpp"

#include <linux/input-event-codes.h>

#include <optional>

#include "platform/wayland/window/logical_pixels.hpp"

namespace tovik::wayland {
namespace {

// A button without a match gives nullopt, and button() then drops the event.
std::optional<MouseButton> buttonOf(std::uint32_t code) {
    switch (code) {
        case BTN_LEFT: return MouseButton::Left;
        case BTN_RIGHT: return MouseButton::Right;
        case BTN_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

// libwayland aborts on an event whose listener entry is null, so events of no interest get empty
// functions.
void ignoreAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void ignoreFrame(void*, wl_pointer*) {}
void ignoreAxisSource(void*, wl_pointer*, std::uint32_t) {}
void ignoreAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void ignoreAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
void ignoreAxisValue120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

}  // namespace

PointerInput::~PointerInput() {
    if (pointer_ != nullptr) wl_pointer_release(pointer_);
}

const wl_pointer_listener& PointerInput::listener() {
    static const wl_pointer_listener events{enter,
                                            leave,
                                            motion,
                                            button,
                                            ignoreAxis,
                                            ignoreFrame,
                                            ignoreAxisSource,
                                            ignoreAxisStop,
                                            ignoreAxisDiscrete,
                                            ignoreAxisValue120};
    return events;
}

// May be called with unchanged capabilities: it acts only when the pointer appears or goes away.
void PointerInput::seatChanged(wl_seat* seat, std::uint32_t capabilities) {
    const bool has = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (has && pointer_ == nullptr) {
        pointer_ = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(pointer_, &listener(), this);
    } else if (!has && pointer_ != nullptr) {
        wl_pointer_release(pointer_);
        pointer_ = nullptr;
        over_ = false;
        leftDown_ = false;
        // A press held by a finger goes on untouched; otherwise the pointer's move ends and the
        // router gives up its capture.
        if (!move_.free(PressDevice::Pointer)) return;
        move_.released(PressDevice::Pointer);
        if (router_ != nullptr) router_->captureLost();
    }
}

Point PointerInput::client() const {
    // At 192 dpi the scale is 2, so surface position 10.5, 3.25 is form pixel 21, 6.
    return formPixel(wl_fixed_to_double(x_), wl_fixed_to_double(y_), scaleAt(form_.dpi()));
}

void PointerInput::moved(wl_fixed_t x, wl_fixed_t y) {
    x_ = x;
    y_ = y;
    const Point at = client();
    // A motion the window move takes is not passed on to the controls.
    if (move_.moved(PressDevice::Pointer, at, leftDown_)) return;
    if (router_ != nullptr) router_->pointerMoved(at);
}

// The program's one surface is the only one its pointer enters.
void PointerInput::enter(void* data, wl_pointer*, std::uint32_t, wl_surface*, wl_fixed_t x,
                         wl_fixed_t y) {
    auto* self = static_cast<PointerInput*>(data);
    self->over_ = true;
    self->moved(x, y);
}

void PointerInput::leave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
    static_cast<PointerInput*>(data)->over_ = false;
}

void PointerInput::motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    auto* self = static_cast<PointerInput*>(data);
    if (self->over_) self->moved(x, y);
}

void PointerInput::button(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t code,
                          std::uint32_t state) {
    auto* self = static_cast<PointerInput*>(data);
    const auto which = buttonOf(code);
    if (!self->over_ || !which || self->router_ == nullptr) return;
    const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
    // Recorded before the check below, so the state stays true to the button even while a finger
    // holds the window.
    if (*which == MouseButton::Left) self->leftDown_ = down;
    if (!self->move_.free(PressDevice::Pointer)) return;
    if (down) {
        // The press point is stored before the router sees the press, because a press on a panel's
        // background starts a move that measures from it.
        if (*which == MouseButton::Left) self->move_.pressed(PressDevice::Pointer, self->client());
        self->router_->buttonPressed(self->client(), *which);
        return;
    }
    // A release ends the move: a quick click leaves nothing held.
    if (*which == MouseButton::Left) self->move_.released(PressDevice::Pointer);
    self->router_->buttonReleased(self->client(), *which);
}

}  // namespace tovik::wayland
