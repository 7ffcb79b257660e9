#include "stage.hpp"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <stdexcept>

#include "clock.hpp"

namespace bench {

namespace {

// Windows of the program under test come and go while they are looked at; a request about
// one that has just gone is no failure of the benchmark.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

Display* open() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) throw std::runtime_error("cannot open the X display");
    return display;
}

}  // namespace

Stage::Stage() : watchDisplay_(open()), receiverDisplay_(open()), inputDisplay_(open()) {
    XSetErrorHandler(ignoreErrors);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(inputDisplay_, &event, &error, &major, &minor)) {
        throw std::runtime_error("the X server has no XTEST extension");
    }
    screenWidth_ = DisplayWidth(watchDisplay_, DefaultScreen(watchDisplay_));
    screenHeight_ = DisplayHeight(watchDisplay_, DefaultScreen(watchDisplay_));
    watch_ = std::make_unique<ScreenWatch>(watchDisplay_);
    // Bottom left: clear of where every keyboard under test opens.
    receiver_ =
        std::make_unique<Receiver>(receiverDisplay_, Rect{0, screenHeight_ - 200, 400, 180});
    requests_ = std::make_unique<RequestCounter>(nullptr);
    requestNames_ = std::make_unique<RequestNames>(watchDisplay_);
    if (!pumpUntil(nowMs() + 20000, [&] { return receiver_->mapped(); })) {
        throw std::runtime_error("the receiver window was never mapped");
    }
}

Stage::~Stage() {
    requests_.reset();
    XCloseDisplay(inputDisplay_);
    XCloseDisplay(receiverDisplay_);
    XCloseDisplay(watchDisplay_);
}

void Stage::drain(Display* display, double atMs) {
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (display == watchDisplay_) {
            watch_->handle(event, atMs);
        } else if (display == receiverDisplay_) {
            receiver_->handle(event, atMs);
        } else if (event.type == PropertyNotify && event.xproperty.window == probe_) {
            probeAnswered_ = true;
        }
    }
}

bool Stage::pumpUntil(double deadlineMs, const std::function<bool()>& done) {
    Display* displays[] = {watchDisplay_, receiverDisplay_, inputDisplay_};
    for (;;) {
        // Events already read into Xlib's queue are invisible to poll: handle them first.
        const double now = nowMs();
        for (Display* d : displays) drain(d, now);
        requests_->process();
        if (done()) return true;
        const double left = deadlineMs - nowMs();
        if (left <= 0) return false;
        pollfd fds[4] = {};
        for (int i = 0; i < 3; ++i) fds[i] = {ConnectionNumber(displays[i]), POLLIN, 0};
        fds[3] = {requests_->fd(), POLLIN, 0};
        // Conditions on time alone (quiet for a while) are looked at again at least this often.
        const double waitMs = std::min(left, 10.0);
        const timespec timeout{0, static_cast<long>(waitMs * 1e6)};
        ppoll(fds, 4, &timeout, nullptr);
    }
}

// _NET_REQUEST_FRAME_EXTENTS is answered by a property on the window asking: the window
// manager reads its events in order, so the answer comes after all it had to do before.
void Stage::awaitWindowManager() {
    Display* d = inputDisplay_;
    const Window root = DefaultRootWindow(d);
    const Atom request = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    XSync(d, False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* supported = nullptr;
    bool offered = false;
    if (XGetWindowProperty(d, root, XInternAtom(d, "_NET_SUPPORTED", False), 0, 4096, False,
                           XA_ATOM, &type, &format, &count, &after, &supported) == Success &&
        supported != nullptr) {
        const auto* atoms = reinterpret_cast<const Atom*>(supported);
        offered = std::find(atoms, atoms + count, request) != atoms + count;
        XFree(supported);
    }
    if (!offered) return;  // no window manager, or one that cannot say: the sync has to do
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    probe_ = XCreateWindow(d, root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                           CWEventMask, &attributes);
    probeAnswered_ = false;
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = probe_;
    message.xclient.message_type = request;
    message.xclient.format = 32;
    XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(d);
    pumpUntil(nowMs() + 5000, [&] { return probeAnswered_; });
    XDestroyWindow(d, probe_);
    probe_ = 0;
    XSync(d, False);
}

void Stage::pumpFor(double ms) {
    pumpUntil(nowMs() + ms, [] { return false; });
}

void Stage::movePointer(int x, int y) {
    XTestFakeMotionEvent(inputDisplay_, -1, x, y, CurrentTime);
    XFlush(inputDisplay_);
}

void Stage::pressButton() {
    XTestFakeButtonEvent(inputDisplay_, 1, True, CurrentTime);
    XFlush(inputDisplay_);
}

void Stage::releaseButton() {
    XTestFakeButtonEvent(inputDisplay_, 1, False, CurrentTime);
    XFlush(inputDisplay_);
}

void Stage::parkPointer() {
    const Rect& place = receiver_->place();
    movePointer(place.x + place.width / 2, place.y + place.height / 2);
}

}  // namespace bench
