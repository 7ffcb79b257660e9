#include "window/load_step.hpp"

namespace tovik {
namespace {

struct StartTwips {
    int left, top;
};

// The right edge on the primary monitor's right edge, the top 2000 twips below its top.
StartTwips startTwips(const Form& form, const PixelRect& primaryMonitor) {
    return {form.pixelsToTwips(primaryMonitor.right) - form.widthTwips(),
            form.pixelsToTwips(primaryMonitor.top) + kWindowTopTwips};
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
    placeAtStart(form, services.primaryMonitor());
}

Point startPlace(const Form& form, Services& services) {
    const StartTwips start = startTwips(form, services.primaryMonitor());
    return form.pixelsAt(start.left, start.top);
}

void placeAtStart(Form& form, const PixelRect& primaryMonitor) {
    const StartTwips start = startTwips(form, primaryMonitor);
    form.setLeft(start.left);
    form.setTop(start.top);
}

}  // namespace tovik
