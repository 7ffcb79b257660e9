/*
 * Gives symbols keycodes of their own by writing them onto empty keys of the server's keymap, and
 * empties those keys again when the object is destroyed. Each change is made on a fetched copy of
 * the keymap, then sent back as one range of keys. keycodes_ holds the answers for the current
 * symbols, while taken_ remembers the keys written here, across rebinds, so that the destructor
 * knows what to undo. The display must still be open at that point.
 */
#include "platform/x11/keyboard_spares.hpp"

#include <X11/XKBlib.h>

#include <algorithm>
#include <memory>

namespace tovik::x11 {
namespace {

struct KeymapDeleter {
    // With True the whole description is freed and the component mask, here 0, is ignored.
    void operator()(XkbDescPtr keymap) const { XkbFreeKeyboard(keymap, 0, True); }
};
using Keymap = std::unique_ptr<XkbDescRec, KeymapDeleter>;

Keymap fetchKeymap(Display* display) {
    return Keymap{
        XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd)};
}

// The key gives symbol at every level of every group it has.
bool givesOnly(XkbDescPtr keymap, int keycode, KeySym symbol) {
    const int groups = XkbKeyNumGroups(keymap, keycode);
    // Without this a key with no groups would skip both loops and count as giving any symbol.
    if (groups == 0) return false;
    for (int group = 0; group < groups; ++group) {
        for (int level = 0; level < XkbKeyGroupWidth(keymap, keycode, group); ++level) {
            if (XkbKeySymEntry(keymap, keycode, level, group) != symbol) return false;
        }
    }
    return true;
}

bool isEmpty(XkbDescPtr keymap, int keycode) {
    // A key without symbols can still carry a modifier, and a symbol bound there would act as that
    // modifier too.
    return XkbKeyNumGroups(keymap, keycode) == 0 && keymap->map->modmap[keycode] == 0;
}

// The keys whose symbols one XkbSetMap request replaces: a single range.
class KeyChanges {
public:
    void add(int keycode) {
        // Keys between the two ends are sent as well, with their fetched contents: adding 250 and
        // 254 gives first key 250 and a count of 5.
        first_ = std::min(first_, keycode);
        last_ = std::max(last_, keycode);
    }
    void send(Display* display, XkbDescPtr keymap) const {
        if (first_ > last_) return;
        XkbMapChangesRec changes{};
        changes.changed = XkbKeySymsMask;
        changes.first_key_sym = static_cast<KeyCode>(first_);
        changes.num_key_syms = static_cast<unsigned char>(last_ - first_ + 1);
        XkbChangeMap(display, keymap, &changes);
    }

private:
    // Starting values outside the keycodes 0 to 255, crossed so that first_ > last_ means nothing
    // was added.
    int first_ = 256;
    int last_ = -1;
};

void bindOneLevel(XkbDescPtr keymap, int keycode, KeySym symbol) {
    int types[XkbNumKbdGroups] = {XkbOneLevelIndex};
    // One group of one level leaves Shift and NumLock nothing to choose between. The type is set
    // before the symbol because it decides how many symbols the key holds.
    XkbChangeTypesOfKey(keymap, keycode, 1, XkbGroup1Mask, types, nullptr);
    XkbResizeKeySyms(keymap, keycode, 1)[0] = symbol;
}

void empty(XkbDescPtr keymap, int keycode) {
    int types[XkbNumKbdGroups] = {XkbOneLevelIndex};
    XkbChangeTypesOfKey(keymap, keycode, 0, XkbGroup1Mask, types, nullptr);
}

}  // namespace

void SpareKeycodes::bind(std::span<const KeySym> symbols) {
    const Keymap keymap = fetchKeymap(display_);
    if (!keymap) return;
    KeyChanges changes;
    // The search for empty keys runs down from the top and goes on where the previous symbol
    // stopped, so no key is handed out twice.
    int candidate = keymap->max_key_code;
    for (const KeySym symbol : symbols) {
        // Skips symbols bound by an earlier call as well as duplicates within this one.
        if (keycodeFor(symbol) != 0) continue;
        int found = 0;
        for (int keycode = keymap->min_key_code; keycode <= keymap->max_key_code; ++keycode) {
            if (givesOnly(keymap.get(), keycode, symbol)) {
                // A key that already gives just this symbol is reused and not noted in taken_, so
                // the destructor does not empty it on this account.
                found = keycode;
                break;
            }
        }
        if (found == 0) {
            while (candidate >= keymap->min_key_code && !isEmpty(keymap.get(), candidate)) {
                --candidate;
            }
            if (candidate < keymap->min_key_code) continue;  // the layout's own key stands in
            found = candidate--;
            bindOneLevel(keymap.get(), found, symbol);
            changes.add(found);
            const Binding binding{symbol, static_cast<KeyCode>(found)};
            // After a rebind the same symbol can land on the same key again; one entry is enough
            // to undo it.
            if (std::ranges::find(taken_, binding) == taken_.end()) taken_.push_back(binding);
        }
        keycodes_.emplace_back(symbol, static_cast<KeyCode>(found));
    }
    changes.send(display_, keymap.get());
}

KeyCode SpareKeycodes::keycodeFor(KeySym symbol) const {
    const auto it = std::ranges::find(keycodes_, symbol, &Binding::first);
    // 0 can mean "no key" because X keycodes start at 8.
    return it != keycodes_.end() ? it->second : 0;
}

void SpareKeycodes::rebind(std::span<const KeySym> symbols) {
    // taken_ is kept, so keys bound before the rebind are still emptied at the end.
    keycodes_.clear();
    bind(symbols);
}

SpareKeycodes::~SpareKeycodes() {
    if (taken_.empty()) return;
    const Keymap keymap = fetchKeymap(display_);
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
    changes.send(display_, keymap.get());
    XSync(display_, False);
}

}  // namespace tovik::x11
