/*
 * Turns the server's XKB map into the keymap model that keys are looked up in. modelOf walks the
 * keycodes in ascending order and builds two parallel lists, keys and types, so one index serves
 * both. indexOf's binary search relies on that order, and showsAny and without reach a key through
 * it. Keycodes to be hidden keep their entry and name but have no groups, so positions never
 * shift.
 */
#include "platform/x11/keyboard/layout_keys.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace tovik::x11 {
namespace {

// The level the modifiers alone give on a key of this type: the first level where the type
// maps them to none, as the server does.
std::size_t levelFor(const XkbKeyTypeRec& type, unsigned modifiers) {
    // The match is on the exact mask: a two-level type mapping Shift to level 1 gives 1 for
    // ShiftMask, and 0 for no modifiers, which match no entry.
    for (int i = 0; i < type.map_count; ++i) {
        const XkbKTMapEntryRec& entry = type.map[i];
        if (entry.active && entry.mods.mask == modifiers) return entry.level;
    }
    return 0;
}

// The model is read at every keymap change, a few thousand small vectors: each is sized once.
desktop::KeyGroup groupOf(XkbDescPtr keymap, int keycode, int group) {
    desktop::KeyGroup read;
    const int width = XkbKeyGroupWidth(keymap, keycode, group);
    read.levels.reserve(static_cast<std::size_t>(width));
    for (int level = 0; level < width; ++level) {
        // A level without a symbol still gets its empty list, so that an index into levels remains
        // the XKB level number.
        std::vector<desktop::Keysym>& symbols = read.levels.emplace_back();
        const KeySym symbol = XkbKeySymEntry(keymap, keycode, level, group);
        if (symbol != NoSymbol) symbols.push_back(static_cast<desktop::Keysym>(symbol));
    }
    const XkbKeyTypeRec& type = *XkbKeyKeyType(keymap, keycode, group);
    read.plainLevel = levelFor(type, 0);
    read.shiftLevel = levelFor(type, ShiftMask);
    return read;
}

desktop::KeyType typeOf(XkbDescPtr keymap, int keycode, int group) {
    const XkbKeyTypeRec& type = *XkbKeyKeyType(keymap, keycode, group);
    desktop::KeyType read{type.mods.mask, {}};
    read.entries.reserve(static_cast<std::size_t>(type.map_count));
    for (int i = 0; i < type.map_count; ++i) {
        const XkbKTMapEntryRec& entry = type.map[i];
        // XKB marks an entry inactive when its virtual modifiers are bound to no real one; its
        // mask would then mislead a lookup.
        if (entry.active) read.entries.push_back({entry.mods.mask, entry.level});
    }
    return read;
}

// The index of the keycode's key in the model; the number of keys where it has none.
std::size_t indexOf(const desktop::KeymapModel& model, KeyCode keycode) {
    // lower_bound gives the first key not below keycode, which may be a later one, hence the
    // equality check.
    const auto key = std::ranges::lower_bound(model.keys, desktop::Keycode{keycode}, {},
                                              &desktop::KeymapKey::keycode);
    if (key == model.keys.end() || key->keycode != keycode) return model.keys.size();
    return static_cast<std::size_t>(key - model.keys.begin());
}

std::string nameOf(XkbDescPtr keymap, int keycode) {
    if (keymap->names == nullptr || keymap->names->keys == nullptr) return {};
    const char* name = keymap->names->keys[keycode].name;
    // An XKB key name fills up to four bytes and has no terminator when it uses all four.
    return {name, strnlen(name, XkbKeyNameLength)};
}

}  // namespace

Keymap fetchKeymap(Display* display, unsigned components) {
    // Null when the request fails, so callers test the result before use.
    return Keymap{XkbGetMap(display, components, XkbUseCoreKbd)};
}

desktop::KeymapModel modelOf(XkbDescPtr keymap, std::span<const KeyCode> skip) {
    desktop::KeymapModel model;
    // Both ends count: keycodes 8 to 255 make 248 entries.
    const std::size_t keys = std::size_t{keymap->max_key_code} + 1 - keymap->min_key_code;
    model.keys.reserve(keys);
    model.types.reserve(keys);
    for (int keycode = keymap->min_key_code; keycode <= keymap->max_key_code; ++keycode) {
        desktop::KeymapKey& key = model.keys.emplace_back();
        key.keycode = static_cast<desktop::Keycode>(keycode);
        key.name = nameOf(keymap, keycode);
        std::vector<desktop::KeyType>& types = model.types.emplace_back();
        // Skipped only after both entries exist, which keeps keys and types aligned.
        if (std::ranges::find(skip, keycode) != skip.end()) continue;
        const int groups = XkbKeyNumGroups(keymap, keycode);
        key.groups.reserve(static_cast<std::size_t>(groups));
        types.reserve(static_cast<std::size_t>(groups));
        for (int group = 0; group < groups; ++group) {
            key.groups.push_back(groupOf(keymap, keycode, group));
            types.push_back(typeOf(keymap, keycode, group));
        }
    }
    return model;
}

bool showsAny(const desktop::KeymapModel& model, std::span<const KeyCode> keycodes) {
    return std::ranges::any_of(keycodes, [&](KeyCode keycode) {
        const std::size_t index = indexOf(model, keycode);
        return index < model.keys.size() && !model.keys[index].groups.empty();
    });
}

desktop::KeymapModel without(desktop::KeymapModel model, std::span<const KeyCode> keycodes) {
    for (const KeyCode keycode : keycodes) {
        const std::size_t index = indexOf(model, keycode);
        if (index == model.keys.size()) continue;
        model.keys[index].groups.clear();
        if (index < model.types.size()) model.types[index].clear();
    }
    return model;
}

desktop::KeymapModel layoutOf(Display* display, XkbDescPtr keymap, std::span<const KeyCode> skip) {
    // Writes the names into the caller's keymap; where none are present, nameOf gives empty
    // strings.
    XkbGetNames(display, XkbKeyNamesMask, keymap);
    return modelOf(keymap, skip);
}

}  // namespace tovik::x11
