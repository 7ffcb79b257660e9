// The virtual desktop the keyboards are measured on: the screen watch, the receiver, the
// request counter, an XTest pointer, and one event loop over all their connections.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <memory>

#include "receiver.hpp"
#include "request_counter.hpp"
#include "request_names.hpp"
#include "screen_watch.hpp"

namespace bench {

class Stage {
public:
    Stage();  // on $DISPLAY; throws if an extension it needs is missing
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    ScreenWatch& watch() { return *watch_; }
    Receiver& receiver() { return *receiver_; }
    RequestCounter& requests() { return *requests_; }
    [[nodiscard]] const RequestNames& requestNames() const { return *requestNames_; }
    [[nodiscard]] int screenWidth() const { return screenWidth_; }
    [[nodiscard]] int screenHeight() const { return screenHeight_; }

    // Reads and dispatches events until done() holds or the deadline passes; says whether
    // done() held. Every event is stamped with the time it was read.
    bool pumpUntil(double deadlineMs, const std::function<bool()>& done);
    void pumpFor(double ms);

    // Waits until the window manager has handled everything sent before: a keyboard that
    // ends gives its keycodes back, and the window manager's reload of the keymap would
    // otherwise fall into the start of the next keyboard measured.
    void awaitWindowManager();

    // XTest input, sent at once.
    void movePointer(int x, int y);
    void pressButton();
    void releaseButton();
    void parkPointer();  // over the receiver, away from every keyboard

private:
    void drain(Display* display, double atMs);

    Display* watchDisplay_;
    Display* receiverDisplay_;
    Display* inputDisplay_;
    int screenWidth_, screenHeight_;
    std::unique_ptr<ScreenWatch> watch_;
    std::unique_ptr<Receiver> receiver_;
    std::unique_ptr<RequestCounter> requests_;
    std::unique_ptr<RequestNames> requestNames_;
    Window probe_ = 0;  // asks the window manager for its frame extents
    bool probeAnswered_ = false;
};

}  // namespace bench
