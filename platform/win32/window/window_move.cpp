#include "platform/win32/window/window_move.hpp"

namespace tovik::win32 {

void WindowMove::begin(HWND window, POINT pointer) {
    RECT r;
    GetWindowRect(window, &r);
    window_ = window;
    drag_.begin({pointer.x, pointer.y}, {r.left, r.top});
    SetCapture(window);
}

bool WindowMove::follow(POINT pointer, WPARAM buttons) {
    switch (drag_.moved({pointer.x, pointer.y}, (buttons & MK_LBUTTON) != 0)) {
        case OwnMove::Step::NotDragging: return false;
        case OwnMove::Step::Moved: return true;
        case OwnMove::Step::Ended: end(); return true;
    }
    return false;
}

void WindowMove::end() {
    drag_.end();
    if (window_ != nullptr && GetCapture() == window_) ReleaseCapture();
    window_ = nullptr;
}

}  // namespace tovik::win32
