#include "platform/linux/portal_keyboard.hpp"

#include <cstdio>

namespace tovik::desktop {
namespace {

constexpr std::uint32_t kKeypad0 = 0xFFB0, kKeypad9 = 0xFFB9, kKeypadDecimal = 0xFFAE;
constexpr std::uint32_t kDigit0 = 0x30, kPeriod = 0x2E;

// The portal's compositor presses the key carrying a keysym at its level, adding Shift for the
// second: a keypad digit (the keypad key's second level) then arrives as Shift and the keypad
// key, which types a cursor key (KP_Left for KP_4 under mutter 43), whatever NumLock says. The
// digits and the point of the main keyboard type the same text under every lock state.
std::uint32_t portalKeysym(std::uint32_t keysym) {
    if (keysym >= kKeypad0 && keysym <= kKeypad9) return kDigit0 + (keysym - kKeypad0);
    return keysym == kKeypadDecimal ? kPeriod : keysym;
}

}  // namespace

PortalKeyboard::PortalKeyboard(RemoteKeys& remote, KeysymSource& symbols, Keyboard& fallback)
    : remote_(remote), symbols_(symbols), fallback_(fallback) {}

void PortalKeyboard::asking() {
    std::fprintf(stderr,
                 "tovik: asking the desktop to allow remote interaction (it may show a dialog); "
                 "keys clicked meanwhile are typed once it does\n");
}

void PortalKeyboard::keyEvent(VirtualKey key, bool down) {
    if (state_ == State::Fallen) {
        if (down) {
            fallback_.press(key);
        } else {
            fallback_.release(key);
        }
        return;
    }
    const std::uint32_t keysym = portalKeysym(symbols_.keysymFor(key));
    if (keysym == 0) return;
    if (state_ == State::Allowed) {
        remote_.sendKeysym(keysym, down);
        return;
    }
    waiting_.push_back({keysym, down});
    ++unflushed_;
}

void PortalKeyboard::type(const Keystroke& keystroke) {
    if (state_ == State::Fallen) {
        fallback_.type(keystroke);
    } else {
        sendUsEvents(keystroke);
    }
}

void PortalKeyboard::flush() {
    switch (state_) {
        case State::Allowed: remote_.flush(); break;
        case State::Fallen: fallback_.flush(); break;
        case State::Asking:
            if (unflushed_ > 0) ++waitingClicks_;
            unflushed_ = 0;
            break;
    }
}

void PortalKeyboard::allowed() {
    if (state_ != State::Asking) return;
    state_ = State::Allowed;
    for (const KeyEvent& event : waiting_) remote_.sendKeysym(event.keysym, event.down);
    remote_.flush();
    std::fprintf(stderr,
                 "tovik: remote interaction allowed: key events reach every application "
                 "(%zu waiting clicks typed)\n",
                 waitingClicks_);
    waiting_.clear();
    waitingClicks_ = 0;
    unflushed_ = 0;
}

void PortalKeyboard::refused(const std::string& why) {
    if (state_ != State::Asking) return;
    std::fprintf(stderr,
                 "tovik: remote interaction was not allowed (%s): %zu waiting clicks dropped, "
                 "and key events now reach only X11 applications\n",
                 why.c_str(), waitingClicks_);
    fallBack();
}

void PortalKeyboard::ended(const std::string& why) {
    if (state_ == State::Fallen) return;
    if (state_ == State::Asking) {
        refused(why);
        return;
    }
    std::fprintf(stderr,
                 "tovik: remote interaction ended (%s): key events now reach only X11 "
                 "applications\n",
                 why.c_str());
    fallBack();
}

void PortalKeyboard::fallBack() {
    state_ = State::Fallen;
    waiting_.clear();
    waitingClicks_ = 0;
    unflushed_ = 0;
}

}  // namespace tovik::desktop
