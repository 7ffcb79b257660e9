// A keyboard laid over the display's own, which types where the desktop lets it and hands back
// to the display's keyboard where it does not: chosen by the program's start and run by a
// backend that knows nothing more of it. The backend waits on its source in its one loop.
// A route may come from a module with a C++ runtime of its own: nothing thrown crosses these
// calls, nor the keyboard's and the source's that a route hands out.
#pragma once

#include "platform/linux/keysym_source.hpp"
#include "platform/linux/poll_source.hpp"
#include "toolkit/keyboard.hpp"

namespace tovik::desktop {

class KeyboardRoute {
public:
    virtual ~KeyboardRoute() = default;
    // The keyboard the window types with, over native, whose layout symbols names. Once.
    virtual Keyboard& over(Keyboard& native, KeysymSource& symbols) noexcept = 0;
    [[nodiscard]] virtual PollSource& source() noexcept = 0;
    // Once the window shows: asking the desktop may take long, and may show a dialog.
    virtual void start() noexcept = 0;
    // Every orderly end of the program: what the desktop lent is given back now.
    virtual void finish() noexcept = 0;
};

}  // namespace tovik::desktop
