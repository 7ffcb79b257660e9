#include "keypad_screen.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/patience.hpp"
#include "toolkit/events.hpp"
#include "window/design.hpp"
#include "window/hover.hpp"

namespace tovik::reliability {
namespace {

constexpr int kHarnessDpi = 96;  // tests/e2e/harness/x-session.sh starts Xvfb with -dpi 96

// The design packs colours 0x00BBGGRR; a 24-bit TrueColor pixel is 0x00RRGGBB.
unsigned long screenPixelOf(Colour colour) {
    return ((colour & 0xFFU) << 16) | (colour & 0xFF00U) | ((colour >> 16) & 0xFFU);
}

unsigned buttonNumber(MouseButton button) {
    switch (button) {
        case MouseButton::Left: return Button1;
        case MouseButton::Middle: return Button2;
        case MouseButton::Right: return Button3;
    }
    return Button1;
}

int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool windowManagerPresent(Display* display) {
    // The check window of a window manager that was killed is gone: asking it is an error.
    XSync(display, False);
    const auto previous = XSetErrorHandler(ignoreError);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto checkWindowOf = [&](Window w) -> Window {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        Window found = None;
        if (XGetWindowProperty(display, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                               &remaining, &data) == Success &&
            data != nullptr && count == 1 && format == 32) {
            found = *reinterpret_cast<Window*>(data);
        }
        if (data != nullptr) XFree(data);
        return found;
    };
    const Window wm = checkWindowOf(DefaultRootWindow(display));
    const bool running = wm != None && checkWindowOf(wm) == wm;
    XSync(display, False);
    XSetErrorHandler(previous);
    return running;
}

KeypadScreen::KeypadScreen(Display* display, Window keypad)
    : display_(display), keypad_(keypad), form_(keypadDesign(), kHarnessDpi) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        throw std::runtime_error("the display has no XTest extension");
    }
    Window root = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, keypad, &root, &x, &y, &width, &height, &border, &depth)) {
        throw std::runtime_error("no keypad window");
    }
    const PixelRect client = form_.clientPixels();
    if (static_cast<int>(width) != client.width() || static_cast<int>(height) != client.height()) {
        throw std::runtime_error("the keypad window is " + std::to_string(width) + "x" +
                                 std::to_string(height) + ", not its size at 96 dpi");
    }
    origin_ = readOrigin();
    probe_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, probe_, PropertyChangeMask);
}

Point KeypadScreen::readOrigin() const {
    Point p{0, 0};
    Window child = None;
    XTranslateCoordinates(display_, keypad_, DefaultRootWindow(display_), 0, 0, &p.x, &p.y, &child);
    return p;
}

PixelRect KeypadScreen::onScreen(const PixelRect& client) const {
    return {client.left + origin_.x, client.top + origin_.y, client.right + origin_.x,
            client.bottom + origin_.y};
}

PixelRect KeypadScreen::keyOnScreen(KeyGroup group, int index) const {
    return onScreen(form_.control(*form_.find(groupName(group), index)).pixels);
}

KeypadSpot KeypadScreen::spotAt(Point screen) const {
    const Point p{screen.x - origin_.x, screen.y - origin_.y};
    if (!form_.clientPixels().contains(p)) return {};
    // Keys lie inside the panels and above everything; nothing else overlaps.
    for (const Control& c : form_.controls()) {
        if (c.container && c.pixels.contains(p)) {
            return {KeypadSpot::Key, *groupNamed(c.design.name), c.design.index};
        }
    }
    for (const Control& c : form_.controls()) {
        if (!c.pixels.contains(p)) continue;
        if (c.design.name == "Label6") return {KeypadSpot::CloseKey};
        if (c.design.kind == ControlKind::Panel) return {KeypadSpot::PanelBackground};
    }
    return {KeypadSpot::Other};
}

void KeypadScreen::move(Point screen) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), screen.x, screen.y, CurrentTime);
    XFlush(display_);
}

void KeypadScreen::button(MouseButton button, bool press) {
    XTestFakeButtonEvent(display_, buttonNumber(button), press ? True : False, CurrentTime);
    XFlush(display_);
    // A window manager's passive button grab freezes the pointer on a press until it has
    // looked at the press; what the pointer does meanwhile reaches the windows with the wrong
    // place. A person is never that fast: wait until the window manager has let go.
    if (press && !windowManagerRoundTrip(testing::patience())) {
        throw std::runtime_error("the window manager did not answer");
    }
}

bool KeypadScreen::waitForColour(Point screen, unsigned long rgb,
                                 std::chrono::steady_clock::time_point end) {
    const Window root = DefaultRootWindow(display_);
    for (;;) {
        XImage* image = XGetImage(display_, root, screen.x, screen.y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = image != nullptr ? XGetPixel(image, 0, 0) & 0xFFFFFFU : 0;
        if (image != nullptr) XDestroyImage(image);
        if (pixel == rgb) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // polling the screen
    }
}

// The window manager handles requests in order: once it has answered one sent now, it has
// handled the pointer events sent before it, and ended any move they made.
bool KeypadScreen::windowManagerRoundTrip(std::chrono::steady_clock::duration wait) {
    return !windowManagerPresent(display_) || roundTrip(std::chrono::steady_clock::now() + wait);
}

bool KeypadScreen::roundTrip(Deadline end) {
    const Atom extents = XInternAtom(display_, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe_;
    request.xclient.message_type = XInternAtom(display_, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XFlush(display_);
    for (;;) {
        XEvent event;
        while (XCheckTypedWindowEvent(display_, probe_, PropertyNotify, &event)) {
            if (event.xproperty.atom == extents) return true;
        }
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // polling the connection
    }
}

bool KeypadScreen::handshake(Deadline end) {
    // The "5" key and the bare background of its panel, left of and above every key.
    const PixelRect key = keyOnScreen(KeyGroup::Digits, 4);
    const PixelRect panel = onScreen(form_.control(*form_.find("Picture1")).pixels);
    const Point sample{key.left + 2, key.bottom - 3};  // clear of the caption and the pointer
    const Screen* screen = DefaultScreenOfDisplay(display_);
    if (sample.x < 0 || sample.y < 0 || sample.x >= screen->width || sample.y >= screen->height) {
        throw std::runtime_error("the keypad's \"5\" key is off the screen");
    }
    move({panel.left + 3, panel.top + 3});
    if (!waitForColour(sample, screenPixelOf(kPlainBack), end)) return false;
    move({(key.left + key.right) / 2, (key.top + key.bottom) / 2});
    return waitForColour(sample, screenPixelOf(kHighlightBack), end);
}

bool KeypadScreen::settle(std::chrono::steady_clock::duration wait) {
    using std::chrono::steady_clock;
    const auto end = steady_clock::now() + wait;
    const bool managed = windowManagerPresent(display_);
    for (;;) {
        if (managed && !roundTrip(end)) return false;
        origin_ = readOrigin();
        // A position read while the keypad still moves itself fails the handshake: read it
        // again and retry, until one handshake succeeds with the window standing still.
        const auto attemptEnd = std::min(end, steady_clock::now() + std::chrono::seconds(2));
        if (handshake(attemptEnd) && readOrigin() == origin_) return true;
        if (steady_clock::now() >= end) return false;
    }
}

bool KeypadScreen::waitForMove(Point from, std::chrono::steady_clock::duration wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    while ((origin_ = readOrigin()) == from) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // polling the server
    }
    return true;
}

bool KeypadScreen::waitForClock(std::chrono::steady_clock::duration wait) {
    const PixelRect label = onScreen(form_.control(*form_.find("Label5")).pixels);
    const Window root = DefaultRootWindow(display_);
    const auto picture = [&] {
        XImage* image = XGetImage(display_, root, label.left, label.top, label.width(),
                                  label.height(), AllPlanes, ZPixmap);
        std::vector<unsigned long> pixels;
        for (int y = 0; y < label.height(); ++y) {
            for (int x = 0; x < label.width(); ++x) pixels.push_back(XGetPixel(image, x, y));
        }
        XDestroyImage(image);
        return pixels;
    };
    const auto first = picture();
    const auto end = std::chrono::steady_clock::now() + wait;
    while (picture() == first) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // polling the screen
    }
    return true;
}

}  // namespace tovik::reliability
