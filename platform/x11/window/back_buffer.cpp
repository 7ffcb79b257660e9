/*
 * Gathers invalid rectangles, paints them from the form into a pixmap and copies them to the
 * window. The constructor invalidates the whole client area, so the first repaint fills the
 * pixmap, whose contents are undefined until then; copyToWindow should not come before it. The
 * form is held by reference and must outlive the buffer, and the pixmap keeps the size the form
 * had at construction.
 */
#include "platform/x11/window/back_buffer.hpp"

#include <algorithm>

#include "toolkit/painting.hpp"

namespace tovik::x11 {
namespace {

bool encloses(const PixelRect& outer, const PixelRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

}  // namespace

BackBuffer::BackBuffer(Display* display, Window window, const Form& form)
    : display_(display),
      window_(window),
      form_(form),
      pixmap_(XCreatePixmap(display, window, static_cast<unsigned>(form.clientPixels().width()),
                            static_cast<unsigned>(form.clientPixels().height()),
                            static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display))))),
      copyGc_(XCreateGC(display, window, 0, nullptr)) {
    try {
        painter_ = std::make_unique<XftPainter>(display, pixmap_);
    } catch (...) {
        // The destructor does not run for an object that was never made.
        XFreeGC(display_, copyGc_);
        XFreePixmap(display_, pixmap_);
        throw;
    }
    // Otherwise each copy from the pixmap would bring back a NoExpose event.
    XSetGraphicsExposures(display_, copyGc_, False);
    invalidate(form.clientPixels());
}

BackBuffer::~BackBuffer() {
    // The painter's GC and picture are made on the pixmap, so it goes first; left to member
    // destruction, it would go after the pixmap.
    painter_.reset();
    XFreeGC(display_, copyGc_);
    XFreePixmap(display_, pixmap_);
}

void BackBuffer::invalidate(const PixelRect& area) {
    if (area.width() <= 0 || area.height() <= 0) return;
    if (std::any_of(invalid_.begin(), invalid_.end(),
                    [&](const PixelRect& r) { return encloses(r, area); })) {
        return;
    }
    // Adding 0, 0, 100, 100 drops a waiting 10, 10, 20, 20. Areas that only overlap both stay, and
    // their common part is painted twice.
    std::erase_if(invalid_, [&](const PixelRect& r) { return encloses(area, r); });
    invalid_.push_back(area);
}

void BackBuffer::repaint(bool onScreen) {
    const SystemColours scheme{};
    // The pixmap is painted even when the window is off screen, so a later exposure finds it up to
    // date. If painting throws, the list is kept.
    for (const PixelRect& area : invalid_) {
        paintForm(form_, *painter_, scheme, area);
        if (onScreen) copyToWindow(area);
    }
    invalid_.clear();
}

void BackBuffer::closeFonts() { painter_->closeFonts(); }

void BackBuffer::copyToWindow(const PixelRect& area) {
    XCopyArea(display_, pixmap_, window_, copyGc_, area.left, area.top,
              static_cast<unsigned>(area.width()), static_cast<unsigned>(area.height()), area.left,
              area.top);
}

}  // namespace tovik::x11
