#include "window/load_step.hpp"

namespace tovik {
namespace {

int startLeftTwips(const Form& form, Services& services) {
    return form.pixelsToTwips(services.screenWidthPixels()) - form.widthTwips();
}

}  // namespace

void renewTopmost(const Form& form, User32& user32) {
    user32.SetWindowPos(form.handle(), user32::HwndTopmost, 0, 0, 0, 0, kTopmostShowFlags);
}

void runLoadStep(Form& form, User32& user32, Services& services) {
    const Hwnd window = form.handle();
    form.setBackColour(kTransparentKey);
    user32.SetWindowLongA(window, user32::GwlExStyle,
                          user32.GetWindowLongA(window, user32::GwlExStyle) | user32::WsExLayered);
    user32.SetLayeredWindowAttributes(window, kTransparentKey, 0, user32::LwaColorKey);
    renewTopmost(form, user32);
    user32.SetWindowLongA(window, user32::GwlExStyle,
                          user32.GetWindowLongA(window, user32::GwlExStyle) | user32::WsExNoActivate);
    form.setLeft(startLeftTwips(form, services));
    form.setTop(kWindowTopTwips);
}

Point startPlace(const Form& form, Services& services) {
    return form.pixelsAt(startLeftTwips(form, services), kWindowTopTwips);
}

}  // namespace tovik
