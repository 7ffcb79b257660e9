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

void SpareKeycodes::bind(std::span<const KeySym> symbols) {
    const Keymap keymap = fetchSymbolsAndModifiers(display_);
    if (!keymap) return;
    KeyChanges changes;
    std::vector<Binding> bound;
    int candidate = keymap->max_key_code;
    for (const KeySym symbol : symbols) {
        if (keycodeFor(symbol) != 0) continue;
        int found = 0;
        for (int keycode = keymap->min_key_code; keycode <= keymap->max_key_code; ++keycode) {
            if (givesOnly(keymap.get(), keycode, symbol)) {
                found = keycode;
                break;
            }
        }
        if (found == 0) {
            while (candidate >= keymap->min_key_code && !isEmpty(keymap.get(), candidate)) {
                --candidate;
            }
            if (candidate < keymap->min_key_code) {
                tellLayoutKeysStandIn("the keyboard map has no free keycode for a keypad key");
                continue;
            }
            found = candidate--;
            bindOneLevel(keymap.get(), found, symbol);
            changes.add(found);
            bound.emplace_back(symbol, static_cast<KeyCode>(found));
        }
        keycodes_.emplace_back(symbol, static_cast<KeyCode>(found));
    }
    if (changes.send(display_, keymap.get())) {
        for (const Binding& binding : bound) {
            if (std::ranges::find(taken_, binding) == taken_.end()) taken_.push_back(binding);
        }
        return;
    }
    // Refused: the layout's own keys stand in for the symbols that needed a keycode.
    std::erase_if(keycodes_,
                  [&](const Binding& b) { return std::ranges::find(bound, b) != bound.end(); });
    tellLayoutKeysStandIn("the X server refused keycodes of the keypad's own");
}

void SpareKeycodes::tellLayoutKeysStandIn(const char* why) {
    if (standInTold_) return;
    standInTold_ = true;
    std::fprintf(stderr,
                 "tovik: %s, so keypad digits go out on the layout's keypad keys and type digits "
                 "only while NumLock is on\n",
                 why);
}

KeyCode SpareKeycodes::keycodeFor(KeySym symbol) const {
    const auto it = std::ranges::find(keycodes_, symbol, &Binding::first);
    return it != keycodes_.end() ? it->second : 0;
}

void SpareKeycodes::rebind(std::span<const KeySym> symbols) {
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
    // Refused, the keycodes stay bound: a later start reuses them.
    static_cast<void>(changes.send(display_, keymap.get()));
}

}  // namespace tovik::x11
