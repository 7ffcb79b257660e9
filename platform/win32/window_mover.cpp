/*
 * Moves a window by the pointer's total distance from the press, not step by step, so skipped
 * moves add no drift.
 */
#include "platform/win32/window_mover.hpp"

namespace tovik::win32 {

void WindowMover::begin(HWND window, POINT pointer) {
    RECT r;
    GetWindowRect(window, &r);
    window_ = window;
    startPointer_ = pointer;
    startWindow_ = {r.left, r.top};
}

void WindowMover::follow(POINT pointer) const {
    if (window_ == nullptr) return;
    // Pressed at x 130 with the window at 100, a pointer at 150 puts it at 120.
    SetWindowPos(window_, nullptr, startWindow_.x + pointer.x - startPointer_.x,
                 startWindow_.y + pointer.y - startPointer_.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tovik::win32
