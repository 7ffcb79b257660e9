#include "platform/x11/keyboard/keyboard_spares.hpp"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/x11/error_trap.hpp"
#include "platform/x11/keyboard/layout_keys.hpp"
#include "platform/x11/keyboard/spare_keys.hpp"

namespace tovik::x11 {
namespace {

// How long a click waits for the focused application to read what came before, where it must
// before a keycode can change: a busy application takes a while, one that hangs never answers.
constexpr std::chrono::milliseconds kReceiptPatience{2000};

bool isKeypadSymbol(KeySym symbol) {
    return (symbol >= XK_KP_0 && symbol <= XK_KP_9) || symbol == XK_KP_Decimal;
}

Keymap fetchSymbolsAndModifiers(Display* display) {
    return fetchKeymap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask);
}

// Nobody else changes the keymap or the record while a keypad reads them, picks keycodes and
// writes both: two keypads never take the same empty keycode, nor write over each other's
// entries.
class ServerGrab {
public:
    explicit ServerGrab(Display* display) : display_(display) { XGrabServer(display); }
    ~ServerGrab() {
        XUngrabServer(display_);
        XFlush(display_);
    }
    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;

private:
    Display* display_;
};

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

}  // namespace

// The keycodes keypads that are gone left bound, where the map still has them as spares giving
// what the record says (and nothing a keypad never binds), become this keypad's to reuse and
// give back. True where it took any.
bool SpareKeycodes::adoptLeftovers(XkbDescPtr keymap) {
    const std::vector<SpareBinding> leftovers = record_.leftovers();
    bool adopted = false;
    for (const SpareBinding& leftover : leftovers) {
        const KeyCode keycode = leftover.second;
        if (std::ranges::find(own_, keycode, &Spare::keycode) != own_.end()) continue;
        const std::vector<KeySym> levels = spareLevels(keymap, keycode);
        if (levels.empty()) continue;
        const bool recorded = std::ranges::all_of(levels, [&](KeySym level) {
            return std::ranges::find(leftovers, SpareBinding{level, keycode}) != leftovers.end();
        });
        if (!recorded) continue;
        own_.push_back({keycode, levels, true});
        std::erase_if(lost_, [&](const Spare& spare) { return spare.keycode == keycode; });
        adopted = true;
    }
    return adopted;
}

void SpareKeycodes::recordOwn() {
    std::vector<SpareBinding> bindings;
    for (const Spare& spare : own_) {
        for (const KeySym symbol : spare.levels) bindings.emplace_back(symbol, spare.keycode);
    }
    record_.record(bindings);
}

std::optional<std::pair<SpareKeycodes::Spare*, std::size_t>> SpareKeycodes::find(KeySym symbol) {
    for (std::size_t level = 0; level < kSpareLevels; ++level) {
        for (Spare& spare : own_) {
            if (level < spare.levels.size() && spare.levels[level] == symbol) {
                return std::make_pair(&spare, level);
            }
        }
    }
    return std::nullopt;
}

// The keycode symbol goes to, its levels in own_ already set; 0 where none can take it. In
// order: where it was before a keymap load took it (so a receiver still behind sees the same),
// a keycode taken over and not typed on whose symbols nobody wants now, an empty keycode
// (highest first, from candidate down), the second level of a keycode with one, and where evict
// says so, a character's place.
KeyCode SpareKeycodes::placeOne(XkbDescPtr keymap, KeySym symbol, bool keypad,
                                std::span<const KeySym> wanted, int& candidate, bool evict) {
    const auto own = [&](int keycode) { return std::ranges::find(own_, keycode, &Spare::keycode); };
    if (const auto was = std::ranges::find_if(
            lost_,
            [&](const Spare& s) { return std::ranges::find(s.levels, symbol) != s.levels.end(); });
        was != lost_.end()) {
        const bool first = was->levels.front() == symbol;
        if (first && isEmptyKeycode(keymap, was->keycode) && own(was->keycode) == own_.end()) {
            own_.push_back({was->keycode, {symbol}, false});
            return was->keycode;
        }
        if (!first && own(was->keycode) != own_.end() && own(was->keycode)->levels.size() == 1) {
            own(was->keycode)->levels.push_back(symbol);
            return was->keycode;
        }
    }
    for (Spare& spare : own_) {
        if (!spare.reusable || std::ranges::any_of(spare.levels, [&](KeySym level) {
                return std::ranges::find(wanted, level) != wanted.end();
            })) {
            continue;
        }
        spare.levels = {symbol};
        spare.reusable = false;
        return spare.keycode;
    }
    while (candidate >= keymap->min_key_code &&
           (!isEmptyKeycode(keymap, candidate) || own(candidate) != own_.end())) {
        --candidate;
    }
    if (candidate >= keymap->min_key_code) {
        own_.push_back({static_cast<KeyCode>(candidate), {symbol}, false});
        return static_cast<KeyCode>(candidate--);
    }
    for (Spare& spare : own_) {
        if (spare.levels.size() < kSpareLevels) {
            spare.levels.push_back(symbol);
            return spare.keycode;
        }
    }
    return evict && !keypad ? takeFromCharacter(symbol, wanted) : 0;
}

// The keycode of the character typed least recently that is not wanted now, given symbol at
// that character's level; 0 where there is none. Only once every event sent on it has been
// read (the caller has made sure): a receiver still behind would read the new symbol.
KeyCode SpareKeycodes::takeFromCharacter(KeySym symbol, std::span<const KeySym> wanted) {
    Spare* oldest = nullptr;
    std::size_t oldestLevel = 0;
    unsigned long oldestUse = 0;
    for (Spare& spare : own_) {
        for (std::size_t level = 0; level < spare.levels.size(); ++level) {
            const KeySym held = spare.levels[level];
            if (isKeypadSymbol(held) || std::ranges::find(wanted, held) != wanted.end()) continue;
            const unsigned long use = lastTyped_[held];
            if (oldest == nullptr || use < oldestUse) {
                oldest = &spare;
                oldestLevel = level;
                oldestUse = use;
            }
        }
    }
    if (oldest == nullptr) return 0;
    lastTyped_.erase(oldest->levels[oldestLevel]);
    oldest->levels[oldestLevel] = symbol;
    return oldest->keycode;
}

bool SpareKeycodes::place(std::span<const KeySym> keypadSymbols, std::span<const KeySym> characters,
                          bool evict) {
    const ServerGrab grab(display_);
    const Keymap keymap = fetchSymbolsAndModifiers(display_);
    if (!keymap) return false;
    bool recordChanged = adoptLeftovers(keymap.get());
    const std::vector<Spare> before = own_;
    std::vector<KeySym> wanted(keypadSymbols.begin(), keypadSymbols.end());
    wanted.insert(wanted.end(), characters.begin(), characters.end());
    KeyChanges changes;
    bool keypadUnplaced = false, characterUnplaced = false;
    int candidate = keymap->max_key_code;
    // Keypad symbols first: they take the first levels, which empty keycodes give, as far as
    // those go, and never a character's place.
    for (const KeySym symbol : wanted) {
        if (find(symbol)) continue;
        const bool keypad = std::ranges::find(keypadSymbols, symbol) != keypadSymbols.end();
        const KeyCode keycode = placeOne(keymap.get(), symbol, keypad, wanted, candidate, evict);
        if (keycode == 0) {
            (keypad ? keypadUnplaced : characterUnplaced) = true;
            continue;
        }
        changes.add(keycode);
    }
    for (const Spare& spare : own_) {
        const auto old = std::ranges::find(before, spare.keycode, &Spare::keycode);
        if (old == before.end() || old->levels != spare.levels) {
            setSpareLevels(keymap.get(), spare.keycode, spare.levels);
        }
    }
    const bool sent = changes.send(display_, keymap.get());
    if (sent) {
        if (own_.size() != before.size() ||
            !std::ranges::equal(own_, before, {}, &Spare::levels, &Spare::levels)) {
            ++mapChanges_;
            recordChanged = true;
        }
    } else {
        own_ = before;
        numLockWarning_.tell("the X server refused keycodes of the keypad's own");
    }
    if (recordChanged) recordOwn();
    if (keypadUnplaced) {
        numLockWarning_.tell("the keyboard map has no free keycode for a keypad key");
    }
    return sent && !keypadUnplaced && !characterUnplaced;
}

// The table's keysyms are 32-bit numbers; Xlib's are as wide as a long.
void SpareKeycodes::bind(std::span<const std::uint32_t> keypadSymbols,
                         std::span<const KeySym> characters) {
    const std::vector<KeySym> keysyms(keypadSymbols.begin(), keypadSymbols.end());
    if (bound(keysyms) && bound(characters)) return;
    static_cast<void>(place(keysyms, characters, false));
}

// The wait for the receipt comes outside the server grab: the application cannot answer while
// another client holds the server.
void SpareKeycodes::bindCharacters(std::span<const KeySym> symbols) {
    if (bound(symbols) || place({}, symbols, false)) return;
    if (receipt_.everythingRead(kReceiptPatience) && place({}, symbols, true)) return;
    tellCharacterLost();
}

bool SpareKeycodes::bound(std::span<const KeySym> characters) {
    return std::ranges::all_of(characters, [&](KeySym symbol) { return find(symbol).has_value(); });
}

std::optional<SpareKey> SpareKeycodes::keyTyping(KeySym symbol) {
    const auto found = find(symbol);
    if (!found) return std::nullopt;
    found->first->reusable = false;
    lastTyped_[symbol] = ++typings_;
    return SpareKey{found->first->keycode, found->second == 1};
}

std::vector<KeyCode> SpareKeycodes::keycodes() const {
    std::vector<KeyCode> keycodes;
    for (const Spare& spare : own_) keycodes.push_back(spare.keycode);
    return keycodes;
}

void SpareKeycodes::forgetChanged(XkbDescPtr keymap) {
    for (auto it = own_.begin(); it != own_.end();) {
        if (spareLevels(keymap, it->keycode) == it->levels) {
            ++it;
            continue;
        }
        std::erase_if(lost_, [&](const Spare& spare) { return spare.keycode == it->keycode; });
        lost_.push_back(*it);
        it = own_.erase(it);
    }
}

void SpareKeycodes::rebind(std::span<const std::uint32_t> symbols) {
    if (const Keymap keymap = fetchSymbolsAndModifiers(display_)) forgetChanged(keymap.get());
    bind(symbols);
}

void SpareKeycodes::tellCharacterLost() {
    if (characterLostTold_) return;
    characterLostTold_ = true;
    std::fprintf(stderr,
                 "tovik: the keyboard map has no free keycode for a character the layout has on "
                 "no key, so that character is not typed\n");
}

SpareKeycodes::~SpareKeycodes() {
    const ServerGrab grab(display_);
    const Keymap keymap = fetchSymbolsAndModifiers(display_);
    if (!keymap) return;
    adoptLeftovers(keymap.get());
    if (own_.empty()) return;
    KeyChanges changes;
    for (const Spare& spare : own_) {
        // A keymap loaded meanwhile may have put a key of its own there: leave that alone.
        if (spareLevels(keymap.get(), spare.keycode) != spare.levels) continue;
        setSpareLevels(keymap.get(), spare.keycode, {});
        changes.add(spare.keycode);
    }
    // Refused, the keycodes stay bound, and recorded: a later start reuses and gives them back.
    if (changes.send(display_, keymap.get())) {
        own_.clear();
    }
    recordOwn();
}

}  // namespace tovik::x11
