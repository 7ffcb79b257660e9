// What the handlers want of the system that shows their window; placing it is the form's own
// (Form::setLeft, Form::setTop).
#pragma once

#include "toolkit/colour.hpp"

namespace tovik {

class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Where the window's background has colour key, it shows what lies below and lets the mouse
    // through to it.
    virtual void seeThrough(Colour key) = 0;
    // Above the normal windows and on top of the others above them, shown, not activated.
    virtual void stayOnTop() = 0;
    // Never given the keyboard focus, not even when clicked.
    virtual void neverActivate() = 0;
    // The left button went down on the window's own surface: the window follows the pointer
    // until the button is released.
    virtual void beginMove() = 0;
};

}  // namespace tovik
