/*
 * Decides which keys of the current keymap to press so that a keystroke meant for a US keyboard
 * types the same text. plan looks for a kept answer and otherwise calls planAnew, which keeps the
 * US events if usKeyTypes finds that they type the text, and else looks up a key for each
 * character. Keys are chosen once by choose and kept in keys_. Choices and plans both rest on map_
 * and state_, and nothing here clears them when those change.
 */
#include "platform/linux/key_planner.hpp"

#include <algorithm>

#include "platform/linux/keysym_table.hpp"

namespace tovik::desktop {
namespace {

constexpr Keysym kReturn = 0xff0d, kBackSpace = 0xff08;
// X11's keypad keysyms (XK_KP_Space to XK_KP_9): each types its character, as "*" or "1".
constexpr Keysym kFirstKeypad = 0xff80, kLastKeypad = 0xffbd;

bool isKeypadSymbol(Keysym symbol) { return symbol >= kFirstKeypad && symbol <= kLastKeypad; }

// What the character is to arrive as in the state: a letter upper case under Caps Lock.
Keysym arriving(char character, const KeyState& state) {
    const Keysym symbol = keysymOfCharacter(character);
    if ((state.locked & kLockMask) != 0 && character >= 'a' && character <= 'z') {
        // Under Caps Lock 'a' (0x61) becomes 0x61 - 0x61 + 0x41, which is 'A'; digits and signs
        // stay as they are.
        return symbol - 'a' + 'A';
    }
    return symbol;
}

}  // namespace

Keysym keysymOfCharacter(char character) {
    switch (character) {
        case '\r': return kReturn;
        case '\b': return kBackSpace;
        // Latin-1 keysyms equal their character codes; the cast keeps a char above 0x7F from
        // turning negative on its way to a Keysym.
        default: return static_cast<unsigned char>(character);
    }
}

KeyPlanner::KeyPlanner(KeymapModel map, KeyState state) : map_(std::move(map)), state_(state) {}

const PlannedKey& KeyPlanner::keyFor(VirtualKey key) const {
    std::optional<PlannedKey>& chosen = keys_[key];
    if (!chosen) chosen = choose(key);
    return *chosen;
}

PlannedKey KeyPlanner::choose(VirtualKey key) const {
    const auto meaning = meaningOf(key);
    // A key without a meaning gets a default PlannedKey, and that is kept like any other choice.
    if (!meaning) return {};
    std::optional<Keycode> keycode;
    switch (meaning->source) {
        case KeySource::Spare: keycode = keyGivingOnly(map_, meaning->symbol); break;
        case KeySource::Position: keycode = keyNamed(map_, meaning->position); break;
        case KeySource::Layout: break;
    }
    if (keycode) return {KeyOwner::Layout, *keycode, 0};
    // Where the map has no such place or own key, the key carrying the symbol stands in.
    const Keycode carrying = keyCarrying(map_, meaning->symbol, state_.group).value_or(0);
    // A spare key takes its symbol along even when no key carries it and the keycode is 0.
    if (meaning->source == KeySource::Spare) return {KeyOwner::Spare, carrying, meaning->symbol};
    return {KeyOwner::Layout, carrying, 0};
}

Keysym KeyPlanner::symbolFor(VirtualKey key) const {
    // A spare key's symbol is known without the map, so it is given even where no key carries it.
    if (const auto meaning = meaningOf(key); meaning && meaning->source == KeySource::Spare) {
        return meaning->symbol;
    }
    const PlannedKey& planned = keyFor(key);
    if (planned.keycode == 0) return 0;
    // Read with no locks and no Shift, so Caps Lock does not change the answer.
    return symbolAt(map_, planned.keycode, {state_.group, 0}, false);
}

bool KeyPlanner::hasKeyTyping(char character) const {
    return keyTyping(map_, arriving(character, state_), state_).has_value();
}

// A spare symbol's key gives it whatever the locks (a stand-in needs NumLock, which the
// keyboard says once); any other key must type the character in the state, a keypad symbol
// counting as its character.
bool KeyPlanner::usKeyTypes(ShiftedKey usKey, char character) const {
    const auto meaning = meaningOf(usKey.key);
    if (!meaning) return false;
    if (meaning->source == KeySource::Spare) return true;
    const PlannedKey& key = keyFor(usKey.key);
    if (key.keycode == 0) return false;
    // Where the US key for '1' gives '&' unshifted, typed differs from '1', and planAnew looks for
    // another key.
    const Keysym typed = symbolAt(map_, key.keycode, state_, usKey.shifted);
    return typed == arriving(character, state_) ||
           (isKeypadSymbol(meaning->symbol) && typed == meaning->symbol);
}

std::vector<PlannedEvent> KeyPlanner::planAnew(const Keystroke& keystroke) const {
    const std::vector<ShiftedKey> usKeys = usKeysOf(keystroke);
    const std::string_view text = keystroke.text;
    // Events that type no character (or not one per key) have nothing to adapt.
    bool usEventsType = true;
    // Runs only when there is one US key for each character; with empty text or unequal counts
    // usEventsType stays true and the US events are used.
    for (std::size_t i = 0; i < text.size() && usKeys.size() == text.size() && usEventsType; ++i) {
        usEventsType = usKeyTypes(usKeys[i], text[i]);
    }
    std::vector<PlannedEvent> events;
    if (usEventsType) {
        for (const KeyEvent& event : keystroke.usEvents) {
            const PlannedKey& key = keyFor(event.key);
            // Drops layout keys the map does not have, since keycode 0 is no key; keys of other
            // owners stay even with 0.
            if (key.owner != KeyOwner::Layout || key.keycode != 0)
                events.push_back({key, event.down});
        }
        return events;
    }
    const PlannedKey& shift = keyFor(vk::LShift);
    for (const char character : text) {
        const auto key = keyTyping(map_, arriving(character, state_), state_);
        if (!key) {
            // With no key in the map for it, the character goes out under its own keysym, without
            // the Caps Lock change that arriving makes.
            const PlannedKey own{KeyOwner::Character, 0, keysymOfCharacter(character)};
            events.push_back({own, true});
            events.push_back({own, false});
            continue;
        }
        const PlannedKey typing{KeyOwner::Layout, key->keycode, 0};
        // Shift goes down and up around each character that needs it, so it never reaches a
        // neighbour that does not: two shifted characters make eight events.
        if (key->shifted) events.push_back({shift, true});
        events.push_back({typing, true});
        events.push_back({typing, false});
        if (key->shifted) events.push_back({shift, false});
    }
    return events;
}

const std::vector<PlannedEvent>& KeyPlanner::plan(const Keystroke& keystroke) const {
    // Searched from the end, so for Shift down, A down, A up, Shift up the shelf is A's, not
    // Shift's; with nothing pressed it is shelf 0.
    const auto lastPressed = std::ranges::find_if(keystroke.usEvents.rbegin(),
                                                  keystroke.usEvents.rend(), &KeyEvent::down);
    std::vector<Planned>& shelf =
        planned_[lastPressed == keystroke.usEvents.rend() ? 0 : lastPressed->key];
    // Different keystrokes can share a last key, so the text and all events are compared too.
    const auto known = std::ranges::find_if(shelf, [&](const Planned& planned) {
        return planned.text == keystroke.text &&
               std::ranges::equal(planned.usEvents, keystroke.usEvents);
    });
    if (known != shelf.end()) return known->events;
    // Text and events are copied, so the entry does not depend on the caller's keystroke living
    // on.
    shelf.push_back({std::string(keystroke.text),
                     {keystroke.usEvents.begin(), keystroke.usEvents.end()},
                     planAnew(keystroke)});
    return shelf.back().events;
}

}  // namespace tovik::desktop
