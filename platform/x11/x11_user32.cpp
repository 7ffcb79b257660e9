/*
 * Translates user32 calls into operations on the window, the pointer and the keyboard. The
 * extended style and the colour key are kept here as plain values, and a change to them becomes a
 * focus setting or a new window shape. A call naming a window other than the keypad's own has no
 * effect and returns 0 or false.
 */
#include "platform/x11/x11_user32.hpp"

#include "platform/x11/window_mask.hpp"

namespace tovik::x11 {

void X11User32::keybd_event(VirtualKey vk, std::uint8_t, std::uint32_t flags, std::uintptr_t) {
    keyboard_.keyEvent(vk, (flags & user32::KeyEventKeyUp) == 0);
}

std::int32_t X11User32::GetWindowLongA(Hwnd window, int index) {
    if (window != window_.handle() || index != user32::GwlExStyle) return 0;
    return exStyle_;
}

std::int32_t X11User32::SetWindowLongA(Hwnd window, int index, std::int32_t value) {
    if (window != window_.handle() || index != user32::GwlExStyle) return 0;
    const std::int32_t previous = exStyle_;
    exStyle_ = value;
    // XOR leaves just the bits that differ, so storing the same style twice does nothing more.
    // Going from WsExNoActivate to WsExNoActivate | WsExLayered leaves WsExLayered: the shape is
    // worked out again and the focus setting is not touched.
    const std::int32_t changed = previous ^ value;
    if ((changed & user32::WsExNoActivate) != 0) {
        window_.setAcceptsFocus((value & user32::WsExNoActivate) == 0);
    }
    if ((changed & user32::WsExLayered) != 0) updateShape();
    return previous;
}

bool X11User32::SetLayeredWindowAttributes(Hwnd window, Colour key, std::uint8_t,
                                           std::uint32_t flags) {
    // SetWindowLongA must have set WsExLayered before, or the key is refused and not stored. A
    // stored key outlasts the style: clearing the bit drops the shape, and setting it again brings
    // the shape back without another call here.
    if (window != window_.handle() || (exStyle_ & user32::WsExLayered) == 0) return false;
    if ((flags & user32::LwaColorKey) != 0) colourKey_ = key;
    updateShape();
    return true;
}

// The window's background is what shows where nothing is painted; when it has the key colour,
// exactly those pixels are keyed out.
void X11User32::updateShape() {
    const bool keyed = (exStyle_ & user32::WsExLayered) != 0 && colourKey_ &&
                       resolveColour(form_.backColour(), SystemColours{}) == *colourKey_;
    window_.setOpaqueAreas(keyed ? std::optional(opaqueBands(form_)) : std::nullopt);
}

bool X11User32::SetWindowPos(Hwnd window, Hwnd insertAfter, int, int, int, int,
                             std::uint32_t flags) {
    if (window != window_.handle()) return false;
    if (insertAfter == user32::HwndTopmost) window_.keepAbove();
    if ((flags & user32::SwpShowWindow) != 0) window_.show();
    return true;
}

bool X11User32::ReleaseCapture() {
    pointer_.releaseCapture();
    return true;
}

std::intptr_t X11User32::SendMessageA(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t) {
    if (window == window_.handle() && message == user32::WmNcLButtonDown &&
        wParam == user32::HtCaption) {
        pointer_.startWindowMove();
    }
    return 0;
}

}  // namespace tovik::x11
