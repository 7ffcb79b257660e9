// Key events as keybd_event sends them: the virtual key as it is, scan code 0, no extra data.
#pragma once

#include "platform/win32/user32_calls.hpp"
#include "toolkit/keyboard.hpp"

namespace tovik::win32 {

class Win32Keyboard final : public Keyboard {
public:
    explicit Win32Keyboard(User32Calls& user32) : user32_(user32) {}

    void press(VirtualKey key) override { user32_.keybd_event(key, 0, 0, 0); }
    void release(VirtualKey key) override { user32_.keybd_event(key, 0, user32::KeyEventKeyUp, 0); }
    // Each keybd_event is in the system's input queue when it returns.
    void flush() override {}

private:
    User32Calls& user32_;
};

}  // namespace tovik::win32
