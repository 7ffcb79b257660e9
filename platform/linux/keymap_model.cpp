#include "platform/linux/keymap_model.hpp"

#include <algorithm>

namespace tovik::desktop {
namespace {

// Bounds the level loop in find. A map without keys or levels gives 0, and the search then ends at
// once.
std::size_t widestKey(const KeymapModel& map) {
    std::size_t widest = 0;
    for (const KeymapKey& key : map.keys) {
        for (const KeyGroup& group : key.groups) widest = std::max(widest, group.levels.size());
    }
    return widest;
}

// Groups differ in how many levels they have, so a level past the end simply does not carry the
// symbol.
bool carries(const KeyGroup& group, std::size_t level, Keysym symbol) {
    return level < group.levels.size() &&
           std::ranges::find(group.levels[level], symbol) != group.levels[level].end();
}

// The group the server would use on the key for the given one: a key with fewer groups wraps it.
const KeyGroup* effectiveGroup(const KeymapKey& key, std::size_t group) {
    // This test must precede the remainder below, which would otherwise divide by zero. With two
    // groups on a key, group 3 wraps to 3 % 2 = 1.
    if (key.groups.empty()) return nullptr;
    return &key.groups[group % key.groups.size()];
}

// onlyGroup: the group the server would use for each key; without it, every group.
std::optional<Keycode> find(const KeymapModel& map, Keysym symbol,
                            std::optional<std::size_t> onlyGroup) {
    const std::size_t widest = widestKey(map);
    // Levels form the outer loop, so a symbol on level 0 of a late key is preferred to the same
    // symbol on level 1 of an early one.
    for (std::size_t level = 0; level < widest; ++level) {
        for (const KeymapKey& key : map.keys) {
            if (onlyGroup) {
                const KeyGroup* group = effectiveGroup(key, *onlyGroup);
                if (group != nullptr && carries(*group, level, symbol)) return key.keycode;
                continue;
            }
            for (const KeyGroup& group : key.groups) {
                if (carries(group, level, symbol)) return key.keycode;
            }
        }
    }
    return std::nullopt;
}

// The level the modifiers give on the key in that group: its type's choice, or without a type
// the plain or Shift level.
std::size_t levelOf(const KeymapModel& map, std::size_t index, std::size_t group,
                    ModifierMask modifiers) {
    const KeymapKey& key = map.keys[index];
    if (index >= map.types.size() || map.types[index].size() != key.groups.size()) {
        return (modifiers & kShiftMask) != 0 ? key.groups[group].shiftLevel
                                             : key.groups[group].plainLevel;
    }
    const KeyType& type = map.types[index][group];
    const ModifierMask looked = modifiers & type.modifiers;
    const auto entry = std::ranges::find(type.entries, looked, &KeyType::Entry::modifiers);
    return entry == type.entries.end() ? 0 : entry->level;
}

// Whether the key's type in that group leaves Caps Lock to the receiver, which then makes
// letters upper case.
bool capsLeftOver(const KeymapModel& map, std::size_t index, std::size_t group) {
    if (index >= map.types.size() || map.types[index].size() != map.keys[index].groups.size()) {
        return false;
    }
    return (map.types[index][group].modifiers & kLockMask) == 0;
}

Keysym symbolOf(const KeymapModel& map, std::size_t index, const KeyState& state, bool shifted) {
    const KeymapKey& key = map.keys[index];
    if (key.groups.empty()) return 0;
    const std::size_t group = state.group % key.groups.size();
    const KeyGroup& effective = key.groups[group];
    const std::size_t level = levelOf(map, index, group, state.locked | (shifted ? kShiftMask : 0));
    if (level >= effective.levels.size() || effective.levels[level].size() != 1) return 0;
    const Keysym symbol = effective.levels[level].front();
    const bool capsLock = (state.locked & kLockMask) != 0;
    if (capsLock && symbol >= 'a' && symbol <= 'z' && capsLeftOver(map, index, group)) {
        return symbol - 'a' + 'A';
    }
    return symbol;
}

bool givesOnly(const KeymapKey& key, Keysym symbol) {
    return !key.groups.empty() && std::ranges::all_of(key.groups, [&](const KeyGroup& group) {
        return std::ranges::all_of(group.levels, [&](const std::vector<Keysym>& level) {
            return level.size() == 1 && level.front() == symbol;
        });
    });
}

}  // namespace

// A key that has the symbol in the wanted group comes first, even if another group has it on a
// lower level. Only when there is none are all groups searched.
std::optional<Keycode> keyCarrying(const KeymapModel& map, Keysym symbol, std::size_t group) {
    if (auto keycode = find(map, symbol, group)) return keycode;
    return find(map, symbol, std::nullopt);
}

std::optional<Keycode> keyNamed(const KeymapModel& map, std::string_view name) {
    const auto key = std::ranges::find(map.keys, name, &KeymapKey::name);
    // An empty name is refused even if the search matched, so a key without a name is not returned
    // for it.
    if (name.empty() || key == map.keys.end()) return std::nullopt;
    return key->keycode;
}

Keysym symbolAt(const KeymapModel& map, Keycode keycode, const KeyState& state, bool shifted) {
    const auto key = std::ranges::lower_bound(map.keys, keycode, {}, &KeymapKey::keycode);
    if (key == map.keys.end() || key->keycode != keycode) return 0;
    return symbolOf(map, static_cast<std::size_t>(key - map.keys.begin()), state, shifted);
}

std::optional<Keycode> keyGivingOnly(const KeymapModel& map, Keysym symbol) {
    const auto key = std::ranges::find_if(
        map.keys, [&](const KeymapKey& candidate) { return givesOnly(candidate, symbol); });
    if (key == map.keys.end()) return std::nullopt;
    return key->keycode;
}

std::optional<ShiftedKeycode> keyTyping(const KeymapModel& map, Keysym symbol,
                                        const KeyState& state) {
    for (const bool shifted : {false, true}) {
        for (std::size_t index = 0; index < map.keys.size(); ++index) {
            if (symbolOf(map, index, state, shifted) == symbol) {
                return ShiftedKeycode{map.keys[index].keycode, shifted};
            }
        }
    }
    return std::nullopt;
}

}  // namespace tovik::desktop
