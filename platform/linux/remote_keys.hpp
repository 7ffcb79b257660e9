// A remote-interaction session's keyboard as the keypad sees it: keysyms sent once the desktop
// has allowed it, and what the desktop says about the session.
#pragma once

#include <cstdint>
#include <string>

namespace tovik::desktop {

class RemoteKeys {
public:
    virtual ~RemoteKeys() = default;
    // Queued; valid only once the session is allowed.
    virtual void sendKeysym(std::uint32_t keysym, bool down) = 0;
    // What was sent so far leaves now.
    virtual void flush() = 0;
};

class RemoteKeysListener {
public:
    virtual ~RemoteKeysListener() = default;
    // The desktop offers a keyboard and is asked for one now (it may show a dialog).
    virtual void asking() = 0;
    // The desktop allowed the session a keyboard: keys may be sent from now on.
    virtual void allowed() = 0;
    // The desktop will not allow it (no portal, the user said no, the portal failed): why, in
    // a few words.
    virtual void refused(const std::string& why) = 0;
    // An allowed session ended (the portal's Closed signal, a later refusal, the portal or its
    // backend gone).
    virtual void ended(const std::string& why) = 0;
};

}  // namespace tovik::desktop
