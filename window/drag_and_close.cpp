/*
 * Neither handler keeps state: the host carries out the move, and the yellow stays because nothing
 * here repaints it.
 */
#include "window/drag_and_close.hpp"

namespace tovik {

void panelPressed(WindowHost& host, MouseButton button) {
    if (button == MouseButton::Left) host.beginMove();
}

void closeKeyPressed(Form& form, ControlId closeKey, ControlId closeBackdrop) {
    form.setBackColour(closeKey, kClosePressed);
    form.setBackColour(closeBackdrop, kClosePressed);
}

}  // namespace tovik
