#include "platform/x11/keyboard/keyboard_spares.hpp"

#include <X11/XKBlib.h>

#include <algorithm>
#include <cstdio>

#include "platform/x11/error_trap.hpp"
#include "platform/x11/keyboard/layout_keys.hpp"

namespace tovik::x11 {
namespace {

Keymap fetchSymbolsAndModifiers(Display* display) {
    return fetchKeymap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask);
}

// The key gives symbol at every level of every group it has.
bool givesOnly(XkbDescPtr keymap, int keycode, KeySym symbol) {
    const int groups = XkbKeyNumGroups(keymap, keycode);
    if (groups == 0) return false;
    for (int group = 0; group < groups; ++group) {
        for (int level = 0; level < XkbKeyGroupWidth(keymap, keycode, group); ++level) {
            if (XkbKeySymEntry(keymap, keycode, level, group) != symbol) return false;
        }
    }
    return true;
}

bool isEmpty(XkbDescPtr keymap, int keycode) {
    return XkbKeyNumGroups(keymap, keycode) == 0 && keymap->map->modmap[keycode] == 0;
}

// The key that gives symbol alone already (a crashed run's leftover, or the layout's own); 0
// where there is none.
int keyGivingOnly(XkbDescPtr keymap, KeySym symbol) {
    for (int keycode = keymap->min_key_code; keycode <= keymap->max_key_code; ++keycode) {
        if (givesOnly(keymap, keycode, symbol)) return keycode;
    }
    return 0;
}

// The highest empty keycode from candidate down, and candidate below it; 0 where none is left.
int nextEmpty(XkbDescPtr keymap, int& candidate) {
    while (candidate >= keymap->min_key_code && !isEmpty(keymap, candidate)) --candidate;
    return candidate >= keymap->min_key_code ? candidate-- : 0;
}

// The keys whose symbols one XkbSetMap request replaces: a single range.
class KeyChanges {
public:
    void add(int keycode) {
        first_ = std::min(first_, keycode);
        last_ = std::max(last_, keycode);
    }
    // False when the server refused the change (then nothing of it took effect). Xwayland
    // (22.1) checks the symbols' widths against key types of the same request only, and so
    // refuses symbols sent alone (BadValue): refused, they go again with the key types,
    // unchanged, which it accepts. Other servers take the symbols alone, and their clients
    // reload no types.
    bool send(Display* display, XkbDescPtr keymap) const {
        if (first_ > last_) return true;
        return sent(display, keymap, XkbKeySymsMask) ||
               sent(display, keymap, XkbKeySymsMask | XkbKeyTypesMask);
    }

private:
    bool sent(Display* display, XkbDescPtr keymap, unsigned components) const {
        XkbMapChangesRec changes{};
        changes.changed = static_cast<unsigned short>(components);
        if ((components & XkbKeyTypesMask) != 0) {
            changes.first_type = 0;
            changes.num_types = keymap->map->num_types;
        }
        changes.first_key_sym = static_cast<KeyCode>(first_);
        changes.num_key_syms = static_cast<unsigned char>(last_ - first_ + 1);
        ErrorTrap trap(display);
        XkbChangeMap(display, keymap, &changes);
        return !trap.caught();
    }

    int first_ = 256;
    int last_ = -1;
};

void bindOneLevel(XkbDescPtr keymap, int keycode, KeySym symbol) {
    int types[XkbNumKbdGroups] = {XkbOneLevelIndex};
    XkbChangeTypesOfKey(keymap, keycode, 1, XkbGroup1Mask, types, nullptr);
    XkbResizeKeySyms(keymap, keycode, 1)[0] = symbol;
}

void empty(XkbDescPtr keymap, int keycode) {
    int types[XkbNumKbdGroups] = {XkbOneLevelIndex};
    XkbChangeTypesOfKey(keymap, keycode, 0, XkbGroup1Mask, types, nullptr);
}

}  // namespace

// A leftover still bound as it was recorded (a keymap loaded since may have emptied it or put a
// key of its own there) is this run's to give back.
void SpareKeycodes::takeOverLeftovers(XkbDescPtr keymap) {
    leftoversTaken_ = true;
    for (const Binding& binding : record_.leftovers()) {
        const int keycode = binding.second;
        if (keycode < keymap->min_key_code || keycode > keymap->max_key_code) continue;
        if (XkbKeyNumGroups(keymap, keycode) == 1 && XkbKeyGroupWidth(keymap, keycode, 0) == 1 &&
            givesOnly(keymap, keycode, binding.first) &&
            std::ranges::find(taken_, binding) == taken_.end()) {
            taken_.push_back(binding);
        }
    }
    record_.record(taken_);
}

// The table's keysyms are 32-bit numbers; Xlib's are as wide as a long.
void SpareKeycodes::bind(std::span<const std::uint32_t> symbols) {
    const std::vector<KeySym> keysyms(symbols.begin(), symbols.end());
    bindSymbols(keysyms, false);
}

KeyCode SpareKeycodes::characterKeycode(KeySym symbol) {
    if (keycodeFor(symbol) == 0) {
        const KeySym symbols[] = {symbol};
        bindSymbols(symbols, true);
    }
    const KeyCode keycode = keycodeFor(symbol);
    if (keycode == 0) {
        tellCharacterLost();
        return 0;
    }
    std::erase(characters_, symbol);
    characters_.push_back(symbol);
    usedThisClick_.push_back(symbol);
    return keycode;
}

// The keycode of the character bound least recently that this click has not used, taken from
// it; 0 where there is none.
KeyCode SpareKeycodes::takeCharacterKeycode(XkbDescPtr keymap) {
    for (const KeySym symbol : characters_) {
        if (std::ranges::find(usedThisClick_, symbol) != usedThisClick_.end()) continue;
        const auto old = std::ranges::find(taken_, symbol, &Binding::first);
        if (old == taken_.end() || !givesOnly(keymap, old->second, symbol)) continue;
        const KeyCode keycode = old->second;
        std::erase(keycodes_, *old);
        taken_.erase(old);
        std::erase(characters_, symbol);
        return keycode;
    }
    return 0;
}

std::vector<KeyCode> SpareKeycodes::keycodes() const {
    std::vector<KeyCode> keycodes;
    for (const auto& bindings : {keycodes_, taken_}) {
        for (const Binding& binding : bindings) {
            if (std::ranges::find(keycodes, binding.second) == keycodes.end()) {
                keycodes.push_back(binding.second);
            }
        }
    }
    return keycodes;
}

void SpareKeycodes::forgetChanged(XkbDescPtr keymap) {
    std::erase_if(keycodes_, [&](const Binding& binding) {
        return binding.second < keymap->min_key_code || binding.second > keymap->max_key_code ||
               !givesOnly(keymap, binding.second, binding.first);
    });
}

void SpareKeycodes::bindSymbols(std::span<const KeySym> symbols, bool forCharacters) {
    const Keymap keymap = fetchSymbolsAndModifiers(display_);
    if (!keymap) return;
    if (!leftoversTaken_) takeOverLeftovers(keymap.get());
    KeyChanges changes;
    std::vector<Binding> bound;
    int candidate = keymap->max_key_code;
    for (const KeySym symbol : symbols) {
        if (keycodeFor(symbol) != 0) continue;
        int found = keyGivingOnly(keymap.get(), symbol);
        if (found == 0) {
            found = nextEmpty(keymap.get(), candidate);
            if (found == 0 && forCharacters) found = takeCharacterKeycode(keymap.get());
            if (found == 0) {
                if (!forCharacters) {
                    numLockWarning_.tell("the keyboard map has no free keycode for a keypad key");
                }
                continue;
            }
            bindOneLevel(keymap.get(), found, symbol);
            changes.add(found);
            bound.emplace_back(symbol, static_cast<KeyCode>(found));
        }
        keycodes_.emplace_back(symbol, static_cast<KeyCode>(found));
    }
    if (changes.send(display_, keymap.get())) {
        taken(bound);
        return;
    }
    // Refused: the layout's own keys stand in for the symbols that needed a keycode.
    std::erase_if(keycodes_,
                  [&](const Binding& b) { return std::ranges::find(bound, b) != bound.end(); });
    numLockWarning_.tell("the X server refused keycodes of the keypad's own");
}

void SpareKeycodes::taken(std::span<const Binding> bound) {
    if (bound.empty()) return;
    ++mapChanges_;
    for (const Binding& binding : bound) {
        if (std::ranges::find(taken_, binding) == taken_.end()) taken_.push_back(binding);
    }
    record_.record(taken_);
}

void SpareKeycodes::tellCharacterLost() {
    if (characterLostTold_) return;
    characterLostTold_ = true;
    std::fprintf(stderr,
                 "tovik: the keyboard map has no free keycode for a character the layout has on "
                 "no key, so that character is not typed\n");
}

KeyCode SpareKeycodes::keycodeFor(KeySym symbol) const {
    const auto it = std::ranges::find(keycodes_, symbol, &Binding::first);
    return it != keycodes_.end() ? it->second : 0;
}

void SpareKeycodes::rebind(std::span<const std::uint32_t> symbols) {
    keycodes_.clear();
    bind(symbols);
}

SpareKeycodes::~SpareKeycodes() {
    if (taken_.empty()) return;
    const Keymap keymap = fetchSymbolsAndModifiers(display_);
    if (!keymap) return;
    KeyChanges changes;
    for (const auto& [symbol, keycode] : taken_) {
        // A keymap loaded meanwhile may have put a key of its own there: leave that alone.
        if (XkbKeyNumGroups(keymap.get(), keycode) != 1 ||
            XkbKeyGroupWidth(keymap.get(), keycode, 0) != 1 ||
            !givesOnly(keymap.get(), keycode, symbol)) {
            continue;
        }
        empty(keymap.get(), keycode);
        changes.add(keycode);
    }
    // Refused, the keycodes stay bound, and recorded: a later start reuses and gives them back.
    if (changes.send(display_, keymap.get())) record_.record({});
}

}  // namespace tovik::x11
