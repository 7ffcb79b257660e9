#include "platform/win32/window/native_window.hpp"

#include <windowsx.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/win32/resource_ids.h"
#include "platform/win32/text/native_painter.hpp"
#include "platform/win32/text/wide_text.hpp"
#include "platform/win32/window/screen_dpi.hpp"
#include "toolkit/painting.hpp"

namespace tovik::win32 {
namespace {

constexpr wchar_t kClassName[] = L"TovikFrm";
constexpr WPARAM kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

Point clientPoint(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

POINT messagePointer() {
    const DWORD at = GetMessagePos();
    return {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
}

SystemColours systemColours() { return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)}; }

void registerClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    // No CS_DBLCLKS: a quick second click on a key is a second click, not a double click.
    c.lpfnWndProc = procedure;
    c.hInstance = instance;
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    c.lpszClassName = kClassName;
    if (RegisterClassExW(&c) == 0)
        throw std::runtime_error("tovik: the window class cannot be registered");
}

}  // namespace

NativeWindow::NativeWindow(HINSTANCE instance, Form& form, FormEvents& events, Point place)
    : form_(form), events_(events), router_(form, events), move_(*this, events) {
    registerClass(instance, &NativeWindow::procedure);
    const PixelRect client = form.clientPixels();
    // A popup has no frame, so the window is exactly its client area. Not WS_VISIBLE: showing
    // it that way would activate it.
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, widen(form.caption()).c_str(), WS_POPUP,
                              place.x, place.y, client.width(), client.height(), nullptr, nullptr,
                              instance, this);
    if (window_ == nullptr) throw std::runtime_error("tovik: the window cannot be created");
    setIcons(instance);
    form_.attach(*this);
}

int NativeWindow::monitorDpi() const { return windowDpi(window_); }

void NativeWindow::placeAt(Point place) {
    const PixelRect client = form_.clientPixels();
    SetWindowPos(window_, nullptr, place.x, place.y, client.width(), client.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void NativeWindow::paintAtOnce(const std::function<void()>& change) {
    collecting_ = true;
    change();
    collecting_ = false;
    if (!collected_) return;
    const PixelRect area = *std::exchange(collected_, std::nullopt);
    if (IsWindowVisible(window_) == FALSE) return;
    const HDC screen = GetDC(window_);
    paintArea(screen, area);
    ReleaseDC(window_, screen);
}

NativeWindow::~NativeWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
}

void NativeWindow::setIcons(HINSTANCE instance) {
    struct IconSize {
        WPARAM which;
        int width, height;  // system metrics
    };
    for (const IconSize& s : {IconSize{ICON_BIG, SM_CXICON, SM_CYICON},
                              IconSize{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}}) {
        const HANDLE icon =
            LoadImageW(instance, MAKEINTRESOURCEW(TOVIK_ICON_ID), IMAGE_ICON,
                       GetSystemMetrics(s.width), GetSystemMetrics(s.height), LR_DEFAULTCOLOR);
        SendMessageW(window_, WM_SETICON, s.which, reinterpret_cast<LPARAM>(icon));
    }
}

void NativeWindow::invalidate(const PixelRect& area) {
    if (collecting_) {
        collected_ = collected_ ? PixelRect{std::min(collected_->left, area.left),
                                            std::min(collected_->top, area.top),
                                            std::max(collected_->right, area.right),
                                            std::max(collected_->bottom, area.bottom)}
                                : area;
        return;
    }
    const RECT r{area.left, area.top, area.right, area.bottom};
    InvalidateRect(window_, &r, FALSE);
}

void NativeWindow::moveTo(Point topLeft) {
    SetWindowPos(window_, nullptr, topLeft.x, topLeft.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK NativeWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<NativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->handleMessage(message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT NativeWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEACTIVATE:
            // Wine ignores WS_EX_NOACTIVATE; this answer keeps the focus where it is everywhere.
            return MA_NOACTIVATE;
        case WM_ERASEBKGND: return 1;  // the paint covers every pixel
        case WM_PAINT: paint(); return 0;
        case WM_SYSCOLORCHANGE: InvalidateRect(window_, nullptr, FALSE); return 0;
        case WM_MOUSEMOVE:
            if (!move_.follow(messagePointer(), wParam)) router_.pointerMoved(clientPoint(lParam));
            return 0;
        case WM_LBUTTONDOWN: pressed(lParam, MouseButton::Left); return 0;
        case WM_RBUTTONDOWN: pressed(lParam, MouseButton::Right); return 0;
        case WM_MBUTTONDOWN: pressed(lParam, MouseButton::Middle); return 0;
        case WM_LBUTTONUP:
            if (move_.active()) {
                move_.end();
                return 0;
            }
            released(wParam, lParam, MouseButton::Left);
            return 0;
        case WM_RBUTTONUP: released(wParam, lParam, MouseButton::Right); return 0;
        case WM_MBUTTONUP: released(wParam, lParam, MouseButton::Middle); return 0;
        case WM_CAPTURECHANGED:
            move_.end();
            router_.captureLost();
            return 0;
        case WM_MOVE:
            // Also at creation: a first setLeft keeps the top the window was created with.
            form_.windowMoved({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_GETDPISCALEDSIZE:
            return scaledSize(static_cast<int>(wParam), *reinterpret_cast<SIZE*>(lParam));
        case WM_DPICHANGED:
            dpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CANCELMODE:
            // The system takes the mouse (a dialog, the secure desktop): no drag or press may
            // outlast that. The default answer releases the capture.
            move_.end();
            router_.captureLost();
            break;
        case WM_DISPLAYCHANGE: screensChanged(); return 0;
        case WM_SETTINGCHANGE:
            if (wParam == SPI_SETWORKAREA) screensChanged();
            break;
        case WM_NCLBUTTONDOWN:
            if (wParam != HTCAPTION) break;
            // A press on a title bar: the window follows the pointer until the button is up.
            move_.begin(window_, messagePointer());
            return 0;
        default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Asked before a DPI change: the size the window will have at the new DPI, so that the
// rectangle Windows then suggests has it.
LRESULT NativeWindow::scaledSize(int dpi, SIZE& size) const {
    size = {twipsToPixels(form_.widthTwips(), dpi), twipsToPixels(form_.heightTwips(), dpi)};
    return TRUE;
}

// The window moved to a monitor of another scale: everything is laid out again at its DPI
// and the window takes the place Windows suggests, at the form's new size (the suggested one,
// where Windows asked for it first). The back buffer holds the old size and the old fonts.
void NativeWindow::dpiChanged(int dpi, const RECT& suggested) {
    buffer_.release();
    fonts_.clear();
    form_.setDpi(dpi);
    placeAt({suggested.left, suggested.top});
    InvalidateRect(window_, nullptr, FALSE);  // all of it, the part it grew by too
    // A move in progress goes on from where the window is now.
    if (move_.active()) move_.begin(window_, messagePointer());
}

void NativeWindow::screensChanged() {
    move_.end();
    RECT r;
    GetWindowRect(window_, &r);
    events_.screensChanged({r.left, r.top});
}

// A press captures the mouse, so the release is seen wherever it happens. The capture is
// taken before the handlers run: a panel's handler releases it to start a move.
void NativeWindow::pressed(LPARAM lParam, MouseButton button) {
    SetCapture(window_);
    router_.buttonPressed(clientPoint(lParam), button);
}

void NativeWindow::released(WPARAM wParam, LPARAM lParam, MouseButton button) {
    router_.buttonReleased(clientPoint(lParam), button);
    if ((wParam & kAnyButton) == 0 && GetCapture() == window_) ReleaseCapture();
}

// Only the invalid area is painted into the back buffer and copied to the screen.
void NativeWindow::paint() {
    PAINTSTRUCT ps;
    const HDC screen = BeginPaint(window_, &ps);
    paintArea(screen, {ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom});
    EndPaint(window_, &ps);
}

void NativeWindow::paintArea(HDC screen, const PixelRect& area) {
    if (area.width() <= 0 || area.height() <= 0) return;
    const PixelRect client = form_.clientPixels();
    const HDC buffer = buffer_.dc(screen, client.width(), client.height());
    GdiPainter painter(buffer, fonts_);
    paintForm(form_, painter, systemColours(), area);
    BitBlt(screen, area.left, area.top, area.width(), area.height(), buffer, area.left, area.top,
           SRCCOPY);
}

}  // namespace tovik::win32
