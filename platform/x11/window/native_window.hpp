// The keypad's X window: created unmapped with everything the window manager must know before
// it maps it, shown at the end of the handler that asks for it, painted from a back buffer.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "platform/x11/window/atoms.hpp"
#include "platform/x11/window/back_buffer.hpp"
#include "platform/x11/window/crossing_regions.hpp"
#include "platform/x11/window/window_properties.hpp"

namespace tovik::x11 {

class NativeWindow final : public FormWindow {
public:
    // Throws std::runtime_error when the server lacks what the window needs.
    NativeWindow(Display* display, const Atoms& atoms, Form& form, FocusRefusal focusRefusal);
    ~NativeWindow() override;
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    void invalidate(const PixelRect& area) override { buffer_.invalidate(area); }
    void moveTo(Point topLeft) override;

    [[nodiscard]] Window window() const { return window_; }
    [[nodiscard]] Display* display() const { return display_; }
    [[nodiscard]] Point positionOnScreen() const;
    [[nodiscard]] const CrossingRegions& crossings() const { return crossings_; }
    // Override-redirect: no window manager places, stacks, moves or focuses it
    // (window_manager.hpp says under which).
    [[nodiscard]] bool unmanaged() const { return unmanaged_; }

    // Refused as the constructor was told.
    void setAcceptsFocus(bool accepts);
    // Only these areas are shown and take the mouse; nothing: the whole window.
    void setOpaqueAreas(const std::optional<std::vector<PixelRect>>& areas);
    // Above normal windows, and on top of the others that are.
    void keepAbove();
    // Mapped once the current handler has run, so that all it sets is in place by then.
    void show() { showRequested_ = true; }

    // After each handled event: repaint what changed, map if asked to.
    void settle();
    void handle(const XEvent& event);  // Expose, MapNotify, UnmapNotify, VisibilityNotify

    // Whether the window has been on screen with its picture.
    [[nodiscard]] bool painted() const { return painted_; }

private:
    void applyShape(const std::optional<std::vector<PixelRect>>& areas);
    void keepAskedPlace();

    Display* display_;
    const Atoms& atoms_;
    FocusRefusal focusRefusal_;
    bool unmanaged_;
    Window window_;
    int width_, height_;
    BackBuffer buffer_;
    CrossingRegions crossings_;
    bool showRequested_ = false;
    bool mapRequested_ = false;
    bool mapped_ = false;
    bool painted_ = false;
    bool above_ = false;
    bool veiled_ = false;  // mapped with an empty shape until its first picture is painted
    Point askedPlace_;
    bool placeUnchecked_ = false;  // mapped, and not yet seen where the window manager put it
    std::optional<std::vector<PixelRect>> opaqueAreas_;
};

}  // namespace tovik::x11
