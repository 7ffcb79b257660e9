/*
 * Carries out the window intents as user32 calls on the attached window; both extended styles pass
 * through addExStyle, which ORs them into the current ones so that neither drops the other.
 */
#include "platform/win32/window/window_host.hpp"

namespace tovik::win32 {

namespace {
constexpr std::uint32_t kTopmostShowFlags =
    user32::SwpNoSize | user32::SwpNoMove | user32::SwpNoActivate | user32::SwpShowWindow;
}  // namespace

void Win32WindowHost::addExStyle(std::int32_t style) {
    user32_.SetWindowLongA(window_, user32::GwlExStyle,
                           user32_.GetWindowLongA(window_, user32::GwlExStyle) | style);
}

void Win32WindowHost::seeThrough(Colour key) {
    addExStyle(user32::WsExLayered);
    // The layered style must be set before this call; alpha 0 has no effect, as only the colour
    // key flag is passed.
    user32_.SetLayeredWindowAttributes(window_, key, 0, user32::LwaColorKey);
}

void Win32WindowHost::stayOnTop() {
    user32_.SetWindowPos(window_, user32::HwndTopmost, 0, 0, 0, 0, kTopmostShowFlags);
}

void Win32WindowHost::neverActivate() { addExStyle(user32::WsExNoActivate); }

void Win32WindowHost::beginMove() {
    user32_.ReleaseCapture();
    user32_.SendMessageA(window_, user32::WmNcLButtonDown, user32::HtCaption, 0);
}

}  // namespace tovik::win32
