// Key events into whichever application holds the keyboard focus.
#pragma once

#include "toolkit/virtual_keys.hpp"

namespace tovik {

class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual void press(VirtualKey key) = 0;
    virtual void release(VirtualKey key) = 0;
    // What was pressed and released so far reaches the system now: once a click's whole
    // sequence has been given, so that it arrives together.
    virtual void flush() = 0;
};

}  // namespace tovik
