#include "platform/linux/portal_keyboard.hpp"

#include <array>
#include <cstdio>

namespace tovik::desktop {
namespace {

constexpr std::uint32_t kKeypad0 = 0xFFB0, kKeypad9 = 0xFFB9, kKeypadDecimal = 0xFFAE;
constexpr std::uint32_t kDigit0 = 0x30, kPeriod = 0x2E;
constexpr std::uint32_t kReturn = 0xFF0D, kBackSpace = 0xFF08, kSpace = 0x20;

// The dead key that gives a character before Space, where a layout has no key of its own for
// it (German has "^" only as dead_circumflex): the compose tables every desktop uses.
struct DeadKey {
    char character;
    std::uint32_t keysym;
};
constexpr std::array<DeadKey, 5> kDeadKeys{
    {{'^', 0xFE52}, {'`', 0xFE50}, {'~', 0xFE53}, {'\'', 0xFE51}, {'"', 0xFE57}}};

std::uint32_t deadKeyFor(char character) {
    for (const DeadKey& dead : kDeadKeys) {
        if (dead.character == character) return dead.keysym;
    }
    return 0;
}

// The portal's compositor presses the key carrying a keysym at its level, adding Shift for the
// second: a keypad digit (the keypad key's second level) then arrives as Shift and the keypad
// key, which types a cursor key (KP_Left for KP_4 under mutter 43), whatever NumLock says. The
// digits and the point of the main keyboard type the same text under every lock state.
std::uint32_t portalKeysym(std::uint32_t keysym) {
    if (keysym >= kKeypad0 && keysym <= kKeypad9) return kDigit0 + (keysym - kKeypad0);
    return keysym == kKeypadDecimal ? kPeriod : keysym;
}

// The keysym of a keystroke's character: printable ASCII is its own keysym; Enter and Backspace
// come as "\r" and "\b". The compositor finds the key and level that give it on the user's
// layout, so the text is right on any layout that has the character on some key.
std::uint32_t characterKeysym(char character) {
    if (character == '\r') return kReturn;
    if (character == '\b') return kBackSpace;
    const auto code = static_cast<unsigned char>(character);
    return code >= 0x20 && code < 0x7F ? code : 0;
}

}  // namespace

PortalKeyboard::PortalKeyboard(RemoteKeys& remote, KeysymSource& symbols, Keyboard& fallback)
    : remote_(remote), symbols_(symbols), fallback_(fallback) {}

void PortalKeyboard::asking() {
    if (state_ != State::Asking || asked_) return;
    asked_ = true;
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
    send(portalKeysym(symbols_.keysymFor(key)), down);
}

void PortalKeyboard::send(std::uint32_t keysym, bool down) {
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
        return;
    }
    for (const char character : keystroke.text) typeCharacter(character);
}

// The compositor presses the key that gives the keysym on the user's layout, and types nothing
// where none does: a character the layout has only as a dead key goes as that and Space.
void PortalKeyboard::typeCharacter(char character) {
    const std::uint32_t keysym = portalKeysym(characterKeysym(character));
    if (keysym == 0) return;
    if (keysym < 0x7F && !symbols_.carries(keysym)) {
        if (const std::uint32_t dead = deadKeyFor(character); dead != 0 && symbols_.carries(dead)) {
            tap(dead);
            tap(kSpace);
            return;
        }
        tellMissing(character);
    }
    tap(keysym);
}

void PortalKeyboard::tap(std::uint32_t keysym) {
    send(keysym, true);
    send(keysym, false);
}

void PortalKeyboard::tellMissing(char character) {
    if (toldMissing_.find(character) != std::string::npos) return;
    toldMissing_ += character;
    std::fprintf(stderr,
                 "tovik: no key of the layout types \"%c\": the desktop may type nothing for it\n",
                 character);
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
    // A refusal after the grant takes the keyboard away as an end does.
    if (state_ == State::Allowed) {
        ended(why);
        return;
    }
    if (state_ != State::Asking) return;
    if (asked_) {
        std::fprintf(stderr,
                     "tovik: remote interaction was not allowed (%s): %zu waiting clicks dropped, "
                     "and key events now reach only X11 applications\n",
                     why.c_str(), waitingClicks_);
    } else {
        std::fprintf(stderr,
                     "tovik: the desktop offers no remote interaction (%s): key events reach only "
                     "X11 applications (%zu waiting clicks dropped)\n",
                     why.c_str(), waitingClicks_);
    }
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
