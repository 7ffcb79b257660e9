// The window's picture, kept in a pixmap: invalidated areas are repainted from the model and
// copied to the screen; exposures are answered from the pixmap without repainting.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "platform/x11/text/native_painter.hpp"
#include "toolkit/form.hpp"

namespace tovik::x11 {

class BackBuffer {
public:
    BackBuffer(Display* display, Window window, const Form& form);
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    void invalidate(const PixelRect& area);

    // Repaints what was invalidated; copies it to the window when the window is on screen.
    void repaint(bool onScreen);

    // The fonts' tables go; the glyphs they drew stay on the server.
    void closeFonts();

    // Puts an area of the picture on the window.
    void copyToWindow(const PixelRect& area);

private:
    Display* display_;
    Window window_;
    const Form& form_;
    Pixmap pixmap_;
    GC copyGc_;
    std::unique_ptr<XftPainter> painter_;
    std::vector<PixelRect> invalid_;
};

}  // namespace tovik::x11
