#include "window/drag_and_close.hpp"

namespace tovik {

void panelPressed(const Form& form, User32& user32, MouseButton button) {
    if (button != MouseButton::Left) return;
    user32.ReleaseCapture();
    user32.SendMessageA(form.handle(), user32::WmNcLButtonDown, user32::HtCaption, 0);
}

void closeKeyPressed(Form& form, ControlId closeLabel, ControlId closeShape) {
    form.setBackColour(closeLabel, kClosePressed);
    form.setBackColour(closeShape, kClosePressed);
}

}  // namespace tovik
