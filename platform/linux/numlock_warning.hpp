// The one line either Linux keyboard writes where keypad digits get no keys of their own.
#pragma once

#include <string_view>

namespace tovik::desktop {

// Keypad digits then go out on the layout's keypad keys, which give cursor keys while NumLock
// is off: the user is told so, once, however often it happens.
class NumLockWarning {
public:
    // why: what left the digits without keys of their own ("the X server refused ...").
    void tell(std::string_view why);

private:
    bool told_ = false;
};

}  // namespace tovik::desktop
