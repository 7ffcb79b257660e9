// The keypad's native window: a borderless, never-activated popup without a taskbar button.
// It turns the window messages into the toolkit's events and paints what the form says.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <functional>
#include <optional>

#include "platform/win32/text/font_cache.hpp"
#include "platform/win32/user32_calls.hpp"
#include "platform/win32/window/back_buffer.hpp"
#include "platform/win32/window/window_move.hpp"

namespace tovik::win32 {

class NativeWindow final : public FormWindow {
public:
    // Creates the window for form, hidden, with its top-left corner at place (screen pixels).
    // Throws std::runtime_error when the window cannot be made.
    NativeWindow(HINSTANCE instance, Form& form, FormEvents& events, Point place);
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;
    ~NativeWindow() override;

    [[nodiscard]] Hwnd handle() const { return reinterpret_cast<Hwnd>(window_); }
    void invalidate(const PixelRect& area) override;
    void moveTo(Point topLeft) override;

    // The DPI of the monitor the window is on.
    [[nodiscard]] int monitorDpi() const;
    // Gives the window the form's size with its top-left corner at place, still hidden.
    void placeAt(Point place);
    // Runs change and paints what it invalidated right away through the window's own device
    // context, not later through WM_PAINT: the clock's tick, whose repaint then takes no round
    // through the system's message queue.
    void paintAtOnce(const std::function<void()>& change);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    void paintArea(HDC screen, const PixelRect& area);
    void pressed(LPARAM lParam, MouseButton button);
    void released(WPARAM wParam, LPARAM lParam, MouseButton button);
    void setIcons(HINSTANCE instance);
    LRESULT scaledSize(int dpi, SIZE& size) const;
    void dpiChanged(int dpi, const RECT& suggested);
    void screensChanged();

    Form& form_;
    FormEvents& events_;
    EventRouter router_;
    FontCache fonts_;
    BackBuffer buffer_;
    WindowMove move_;
    HWND window_ = nullptr;
    bool collecting_ = false;             // within paintAtOnce: invalidate only collects
    std::optional<PixelRect> collected_;  // what paintAtOnce has yet to paint
};

}  // namespace tovik::win32
