#include "toolkit/events.hpp"

#include "toolkit/round_rect.hpp"

namespace tovik {

Hit hitTest(const Form& form, Point client) {
    const auto controls = form.controls();
    // Labels inside panels lie above everything; then the top-level controls, last listed on top.
    for (std::size_t i = controls.size(); i-- > 0;) {
        const Control& c = controls[i];
        if (c.container && c.pixels.contains(client))
            return {HitKind::Control, static_cast<ControlId>(i)};
    }
    for (std::size_t i = controls.size(); i-- > 0;) {
        const Control& c = controls[i];
        if (c.container) continue;
        if (c.design.kind == ControlKind::Shape) {
            // A shape takes no events: the mouse over it belongs to the window's surface.
            if (insideRoundRect(c.pixels, form.twipsToPixels(kShapeCornerTwips), client)) {
                return {HitKind::OwnSurface};
            }
        } else if (c.pixels.contains(client)) {
            return {HitKind::Control, static_cast<ControlId>(i)};
        }
    }
    return {HitKind::Background};
}

void EventRouter::pointerMoved(Point client) {
    if (captured_) {
        events_.mouseMove(*captured_);
        return;
    }
    const Hit hit = hitTest(form_, client);
    switch (hit.kind) {
        case HitKind::Control: events_.mouseMove(hit.control); break;
        case HitKind::OwnSurface: events_.windowMouseMove(); break;
        case HitKind::Background: break;  // see-through: the system passes it on
    }
}

void EventRouter::buttonPressed(Point client, MouseButton button) {
    const Hit hit = hitTest(form_, client);
    if (hit.kind != HitKind::Control) return;
    captured_ = hit.control;
    heldButton_ = button;
    events_.mouseDown(hit.control, button);
}

void EventRouter::buttonReleased(Point client, MouseButton button) {
    if (!captured_) return;
    const ControlId pressed = *captured_;
    const bool leftClick = heldButton_ == MouseButton::Left && button == MouseButton::Left;
    captured_.reset();
    heldButton_.reset();
    if (!leftClick || form_.control(pressed).design.kind != ControlKind::Label) return;
    const Hit hit = hitTest(form_, client);
    if (hit.kind == HitKind::Control && hit.control == pressed) events_.click(pressed);
}

}  // namespace tovik
