// The Keyboard that types through the desktop's remote-interaction session, so that key events
// reach Wayland applications too. Until the desktop allows the session, clicks are kept and
// typed once it does; where it refuses or later ends the session, the fallback keyboard (XTest,
// which reaches X11 applications only) types from then on. Each of those turns is one line on
// stderr.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/linux/keysym_source.hpp"
#include "platform/linux/remote_keys.hpp"
#include "toolkit/keyboard.hpp"

namespace tovik::desktop {

class PortalKeyboard final : public Keyboard, public RemoteKeysListener {
public:
    PortalKeyboard(RemoteKeys& remote, KeysymSource& symbols, Keyboard& fallback);

    void press(VirtualKey key) override { keyEvent(key, true); }
    void release(VirtualKey key) override { keyEvent(key, false); }
    // Through the portal, each character's keysym, which the compositor types on the user's
    // layout (a dead key and Space where that is all it has); once fallen back, the fallback
    // keyboard's own choice of keys for the layout.
    void type(const Keystroke& keystroke) override;
    void flush() override;

    // Says on stderr that the desktop is asked (it may show a dialog) and what happens to the
    // keys clicked meanwhile.
    void asking() override;
    void allowed() override;
    void refused(const std::string& why) override;
    void ended(const std::string& why) override;

private:
    enum class State : std::uint8_t { Asking, Allowed, Fallen };
    struct KeyEvent {
        std::uint32_t keysym;
        bool down;
    };

    void keyEvent(VirtualKey key, bool down);
    void typeCharacter(char character);
    void tap(std::uint32_t keysym);
    // Once for each character, so that a layout lacking one costs a single line.
    void tellMissing(char character);
    void send(std::uint32_t keysym, bool down);
    void fallBack();

    RemoteKeys& remote_;
    KeysymSource& symbols_;
    Keyboard& fallback_;
    State state_ = State::Asking;
    bool asked_ = false;             // the desktop offers the keyboard and was asked for it
    std::vector<KeyEvent> waiting_;  // sent while the desktop was asked
    std::size_t waitingClicks_ = 0;  // how many clicks (flushes with events) they make
    std::size_t unflushed_ = 0;      // events of the click in progress
    std::string toldMissing_;        // the characters said to be on no key
};

}  // namespace tovik::desktop
