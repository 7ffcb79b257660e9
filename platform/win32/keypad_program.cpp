#include "platform/win32/keypad_program.hpp"

#include "platform/win32/window_dpi.hpp"
#include "window/design.hpp"
#include "window/load_step.hpp"

namespace tovik::win32 {

// The window is created where the load step places it, so it is shown there from its first
// frame. The monitor it opens on may have a DPI other than the system's (its scale changed
// since the user signed in): then it is laid out at that DPI and placed again, still hidden.
KeypadProgram::KeypadProgram(HINSTANCE instance)
    : form_(keypadDesign(), systemDpi()),
      handlers_(form_, user32_, services_),
      window_(instance, form_, handlers_, startPlace(form_, services_)) {
    const int dpi = window_.monitorDpi();
    if (dpi != form_.dpi()) {
        form_.setDpi(dpi);
        window_.placeAt(startPlace(form_, services_));
    }
    window_.start();
}

}  // namespace tovik::win32
