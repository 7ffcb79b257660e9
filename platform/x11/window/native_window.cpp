#include "platform/x11/window/native_window.hpp"

#include <X11/extensions/shape.h>

#include <array>
#include <stdexcept>
#include <utility>

#include "platform/x11/window/stay_on_top.hpp"
#include "platform/x11/window/window_manager.hpp"
#include "platform/x11/window/window_properties.hpp"

namespace tovik::x11 {
namespace {

// No motion: the pointer's crossings into the controls' regions say all that the handlers show.
constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | EnterWindowMask |
                            StructureNotifyMask | VisibilityChangeMask;

Window createWindow(Display* display, const Form& form, bool unmanaged) {
    int eventBase = 0, errorBase = 0;
    if (XShapeQueryExtension(display, &eventBase, &errorBase) == 0) {
        throw std::runtime_error(
            "the X server has no SHAPE extension, so the keypad's background cannot be "
            "see-through");
    }
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // the back buffer answers every exposure
    attributes.event_mask = kEventMask;
    attributes.override_redirect = unmanaged ? True : False;
    const PixelRect client = form.clientPixels();
    return XCreateWindow(
        display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(client.width()),
        static_cast<unsigned>(client.height()), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWBackPixmap | CWEventMask | CWOverrideRedirect, &attributes);
}

}  // namespace

NativeWindow::NativeWindow(Display* display, const Atoms& atoms, Form& form,
                           FocusRefusal focusRefusal)
    : display_(display),
      atoms_(atoms),
      focusRefusal_(focusRefusal),
      unmanaged_(keypadHandling(display, atoms) == KeypadHandling::Unmanaged),
      window_(createWindow(display, form, unmanaged_)),
      width_(form.clientPixels().width()),
      height_(form.clientPixels().height()),
      buffer_(display, window_, form),
      crossings_(display, window_, form),
      askedPlace_(form.positionPixels()) {
    setIdentity(display_, atoms_, window_, form.caption());
    setBorderless(display_, atoms_, window_);
    setUtilityType(display_, atoms_, window_);
    const std::array<Atom, 2> states{atoms_.netWmStateSkipTaskbar, atoms_.netWmStateSkipPager};
    setStateProperty(display_, atoms_, window_, states);
    setAcceptsFocus(true);
    setPlacement(display_, window_, form.positionPixels(), width_, height_);
    form.attach(*this);
}

NativeWindow::~NativeWindow() { XDestroyWindow(display_, window_); }

void NativeWindow::moveTo(Point topLeft) {
    askedPlace_ = topLeft;
    // The window manager reads the position from the hints when it maps the window.
    if (!mapRequested_) setPlacement(display_, window_, topLeft, width_, height_);
    XMoveWindow(display_, window_, topLeft.x, topLeft.y);
}

Point NativeWindow::positionOnScreen() const {
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y};
}

void NativeWindow::setAcceptsFocus(bool accepts) {
    ::tovik::x11::setAcceptsFocus(display_, atoms_, window_, accepts, focusRefusal_);
}

void NativeWindow::setOpaqueAreas(const std::optional<std::vector<PixelRect>>& areas) {
    opaqueAreas_ = areas;
    if (!veiled_) applyShape(opaqueAreas_);
}

void NativeWindow::applyShape(const std::optional<std::vector<PixelRect>>& areas) {
    if (!areas) {
        for (const int kind : {ShapeBounding, ShapeInput}) {
            XShapeCombineMask(display_, window_, kind, 0, 0, None, ShapeSet);
        }
        return;
    }
    std::vector<XRectangle> rects;
    rects.reserve(areas->size());
    for (const PixelRect& r : *areas) {
        rects.push_back({static_cast<short>(r.left), static_cast<short>(r.top),
                         static_cast<unsigned short>(r.width()),
                         static_cast<unsigned short>(r.height())});
    }
    for (const int kind : {ShapeBounding, ShapeInput}) {
        XShapeCombineRectangles(display_, window_, kind, 0, 0, rects.data(),
                                static_cast<int>(rects.size()), ShapeSet, YXBanded);
    }
}

void NativeWindow::keepAbove() {
    if (!above_) {
        above_ = true;
        const std::array<Atom, 3> states{atoms_.netWmStateAbove, atoms_.netWmStateSkipTaskbar,
                                         atoms_.netWmStateSkipPager};
        if (mapRequested_ && !unmanaged_ &&
            windowManagerSupports(display_, atoms_, atoms_.netWmState)) {
            addState(display_, atoms_, window_, atoms_.netWmStateAbove);
        } else {
            setStateProperty(display_, atoms_, window_, states);
        }
    }
    if (mapRequested_) XRaiseWindow(display_, window_);
}

// Some window managers put a new window off the place its hints ask for (i3 by its border,
// +2,+18) but carry out a request to move it exactly: asked once more, it goes there.
void NativeWindow::keepAskedPlace() {
    if (positionOnScreen() != askedPlace_) {
        XMoveWindow(display_, window_, askedPlace_.x, askedPlace_.y);
    }
}

// The window manager takes a few milliseconds to map a window, and the first paint (fonts)
// longer: the window is mapped first, with nothing of it shown, and takes its shape once its
// picture is ready. So the two overlap, and no one ever sees it unpainted, composited or not.
void NativeWindow::settle() {
    if (showRequested_ && !mapRequested_) {
        mapRequested_ = true;
        veiled_ = true;
        placeUnchecked_ = true;
        applyShape(std::vector<PixelRect>{});
        XMapRaised(display_, window_);
        XFlush(display_);
    }
    buffer_.repaint(mapped_);
    if (veiled_) {
        veiled_ = false;
        applyShape(opaqueAreas_);  // the newly shown pixels are exposed, and copied then
    }
    // Storing the glyphs a paint added and closing their fonts costs a round trip and about
    // 3 M instructions: done once the window shows its picture, so the first paint never waits.
    if (painted_) buffer_.closeFonts();
}

void NativeWindow::handle(const XEvent& event) {
    switch (event.type) {
        case Expose: {
            const XExposeEvent& e = event.xexpose;
            buffer_.copyToWindow({e.x, e.y, e.x + e.width, e.y + e.height});
            if (e.count == 0) painted_ = true;
            break;
        }
        case MapNotify:
            mapped_ = true;
            if (std::exchange(placeUnchecked_, false)) keepAskedPlace();
            break;
        case UnmapNotify: mapped_ = false; break;
        case VisibilityNotify:
            if (above_ && event.xvisibility.state != VisibilityUnobscured &&
                (unmanaged_ || !windowManagerSupports(display_, atoms_, atoms_.netWmStateAbove))) {
                raiseOverNormalWindows(display_, atoms_, window_);
            }
            break;
        default: break;
    }
}

}  // namespace tovik::x11
