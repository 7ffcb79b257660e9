/*
 * Lets one finger act as the left mouse button: down, motion and up become a press, moves and a
 * release for the router, with motions offered to the window move first. finger_ holds the
 * followed touch's id from down() until up() or lost(), and other touches are ignored meanwhile.
 * at_ keeps the last position, because the up event brings none.
 */
#include "platform/wayland/window/touch_input.hpp"

#include "platform/wayland/window/logical_pixels.hpp"

namespace tovik::wayland {
namespace {

void ignoreFrame(void*, wl_touch*) {}
void ignoreShape(void*, wl_touch*, std::int32_t, wl_fixed_t, wl_fixed_t) {}
void ignoreOrientation(void*, wl_touch*, std::int32_t, wl_fixed_t) {}

}  // namespace

TouchInput::~TouchInput() {
    if (touch_ != nullptr) wl_touch_release(touch_);
}

const wl_touch_listener& TouchInput::listener() {
    static const wl_touch_listener events{down,   up,          motion,           ignoreFrame,
                                          cancel, ignoreShape, ignoreOrientation};
    return events;
}

void TouchInput::seatChanged(wl_seat* seat, std::uint32_t capabilities) {
    const bool has = (capabilities & WL_SEAT_CAPABILITY_TOUCH) != 0;
    if (has && touch_ == nullptr) {
        touch_ = wl_seat_get_touch(seat);
        wl_touch_add_listener(touch_, &listener(), this);
    } else if (!has && touch_ != nullptr) {
        wl_touch_release(touch_);
        touch_ = nullptr;
        lost();
    }
}

Point TouchInput::client(wl_fixed_t x, wl_fixed_t y) const {
    return formPixel(wl_fixed_to_double(x), wl_fixed_to_double(y), scaleAt(form_.dpi()));
}

void TouchInput::lost() {
    // Reached by a cancel or by the seat losing touch; without a followed finger there is no press
    // to take back.
    if (!finger_) return;
    finger_.reset();
    move_.released(PressDevice::Touch);
    if (router_ != nullptr) router_->captureLost();
}

// The program's one surface is the only one its touches go down on.
void TouchInput::down(void* data, wl_touch*, std::uint32_t, std::uint32_t, wl_surface*,
                      std::int32_t id, wl_fixed_t x, wl_fixed_t y) {
    auto* self = static_cast<TouchInput*>(data);
    // A touch turned away here never sets finger_, so its later motion and up are ignored too.
    if (self->finger_ || !self->move_.free(PressDevice::Touch) || self->router_ == nullptr) {
        return;
    }
    self->finger_ = id;
    self->at_ = self->client(x, y);
    // A finger does not hover before it lands, so the router learns the position ahead of the
    // press.
    self->router_->pointerMoved(self->at_);
    self->move_.pressed(PressDevice::Touch, self->at_);
    self->router_->buttonPressed(self->at_, MouseButton::Left);
}

void TouchInput::motion(void* data, wl_touch*, std::uint32_t, std::int32_t id, wl_fixed_t x,
                        wl_fixed_t y) {
    auto* self = static_cast<TouchInput*>(data);
    // An empty finger_ differs from every id, so this also covers having no followed touch.
    if (self->finger_ != id) return;
    self->at_ = self->client(x, y);
    if (self->move_.moved(PressDevice::Touch, self->at_, true)) return;
    // router_ needs no check here, since down() follows no finger without one.
    self->router_->pointerMoved(self->at_);
}

// A lifted finger ends the move and releases where it last was: a quick tap leaves nothing held.
void TouchInput::up(void* data, wl_touch*, std::uint32_t, std::uint32_t, std::int32_t id) {
    auto* self = static_cast<TouchInput*>(data);
    if (self->finger_ != id) return;
    self->finger_.reset();
    self->move_.released(PressDevice::Touch);
    self->router_->buttonReleased(self->at_, MouseButton::Left);
}

// The compositor took the touches for itself (a gesture of its own).
void TouchInput::cancel(void* data, wl_touch*) { static_cast<TouchInput*>(data)->lost(); }

}  // namespace tovik::wayland
