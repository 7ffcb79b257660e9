// A pixmap the X11 painter draws into, read back with XGetImage: the caption checks' canvas.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "platform/x11/text/native_painter.hpp"
#include "support/caption_fit.hpp"

namespace tovik::testing {

class PixmapCanvas final : public Canvas {
public:
    PixmapCanvas(Display* display, int width, int height);
    ~PixmapCanvas() override;
    PixmapCanvas(const PixmapCanvas&) = delete;
    PixmapCanvas& operator=(const PixmapCanvas&) = delete;

    Painter& painter() override { return *painter_; }
    std::vector<Colour> read(const PixelRect& area) override;

private:
    Display* display_;
    Pixmap pixmap_;
    std::unique_ptr<x11::XftPainter> painter_;
};

}  // namespace tovik::testing
