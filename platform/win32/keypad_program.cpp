#include "platform/win32/keypad_program.hpp"

#include "window/design.hpp"

namespace tovik::win32 {
namespace {

// The primary screen's DPI, which the program, being DPI-aware, draws at without scaling.
int screenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

KeypadProgram::KeypadProgram(HINSTANCE instance)
    : form_(keypadDesign(), screenDpi()),
      handlers_(form_, user32_, services_),
      window_(instance, form_, handlers_) {}

}  // namespace tovik::win32
