// The events a form's handlers receive, and the routing that raises them from pointer input.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/form.hpp"

namespace tovik {

enum class MouseButton : std::uint8_t { Left = 1, Right = 2, Middle = 4 };

// What lies under a pixel of the client area.
enum class HitKind : std::uint8_t {
    Background,  // the window's bare background: see-through once the window is layered
    OwnSurface,  // the window's own visible surface: a shape's rim
    Control,     // a panel's background or a label
};

struct Hit {
    HitKind kind = HitKind::Background;
    ControlId control = 0;  // for HitKind::Control
    friend bool operator==(const Hit&, const Hit&) = default;
};

Hit hitTest(const Form& form, Point client);

// The events a form's handlers receive, one at a time.
class FormEvents {
public:
    virtual ~FormEvents() = default;
    virtual void load() = 0;
    virtual void windowMouseMove() = 0;
    virtual void mouseMove(ControlId control) = 0;
    virtual void mouseDown(ControlId control, MouseButton button) = 0;
    virtual void click(ControlId control) = 0;  // labels: left pressed and released over it
    virtual void tick() = 0;

    // The monitors changed (added, removed, resized, moved, their work areas changed); the
    // window's top-left is at windowAt (screen pixels).
    virtual void screensChanged(Point /*windowAt*/) {}
    // Where the program's own move loop may put the window, moving it from `from` to where the
    // pointer would take it (screen pixels).
    virtual Point dragPlace(Point /*from*/, Point wanted) { return wanted; }
};

// Turns pointer input at client pixels into control events. While a button is held the
// pressed control keeps the mouse, as a captured window does.
class EventRouter {
public:
    EventRouter(const Form& form, FormEvents& events) : form_(form), events_(events) {}

    void pointerMoved(Point client);
    void buttonPressed(Point client, MouseButton button);
    void buttonReleased(Point client, MouseButton button);
    void captureLost() { captured_.reset(); }

private:
    const Form& form_;
    FormEvents& events_;
    std::optional<ControlId> captured_;
    std::optional<MouseButton> heldButton_;
};

}  // namespace tovik
