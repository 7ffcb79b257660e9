// The application the keyboards type into: a plain window that holds the keyboard focus and
// notes every key event it gets, with the time it read it.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "rect.hpp"

namespace bench {

struct ReceivedKey {
    bool press;
    std::string text;  // what the press types, empty for modifiers and releases
    double atMs;
};

class Receiver {
public:
    Receiver(Display* display, const Rect& place);

    void requestFocus();
    [[nodiscard]] bool hasFocus() const;  // asks the server
    [[nodiscard]] const Rect& place() const { return place_; }
    [[nodiscard]] bool mapped() const { return mapped_; }

    void handle(XEvent& event, double atMs);
    [[nodiscard]] const std::vector<ReceivedKey>& keys() const { return keys_; }
    [[nodiscard]] std::string typed() const;
    void clear() { keys_.clear(); }

private:
    Display* display_;
    Window window_;
    Rect place_;
    bool mapped_ = false;
    std::vector<ReceivedKey> keys_;
};

}  // namespace bench
