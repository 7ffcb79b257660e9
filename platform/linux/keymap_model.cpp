/*
 * Searches a keymap held as plain data, from symbol or name to keycode and from keycode to symbol.
 * keyCarrying accepts a symbol on any level of a key, while keyTyping accepts it only where a
 * plain or shifted press reaches it. The keys must be sorted by ascending keycode, because
 * symbolAt finds its key by binary search; the other lookups scan in order, so the lowest keycode
 * wins among equals.
 */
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

// Returns 0 when the press gives no single symbol: the key has no groups, the level lies past the
// end, or the level holds none or several symbols.
Keysym symbolOf(const KeymapKey& key, std::size_t group, bool shifted) {
    const KeyGroup* effective = effectiveGroup(key, group);
    if (effective == nullptr) return 0;
    const std::size_t level = shifted ? effective->shiftLevel : effective->plainLevel;
    if (level >= effective->levels.size() || effective->levels[level].size() != 1) return 0;
    return effective->levels[level].front();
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

Keysym symbolAt(const KeymapModel& map, Keycode keycode, std::size_t group, bool shifted) {
    const auto key = std::ranges::lower_bound(map.keys, keycode, {}, &KeymapKey::keycode);
    // lower_bound stops at the first keycode not below the wanted one: with keys 10 and 12, asking
    // for 11 lands on 12, so equality must be checked.
    if (key == map.keys.end() || key->keycode != keycode) return 0;
    return symbolOf(*key, group, shifted);
}

std::optional<ShiftedKeycode> keyTyping(const KeymapModel& map, Keysym symbol, std::size_t group) {
    // All keys are tried without Shift before any is tried with it, so Shift is reported only when
    // no plain press gives the symbol.
    for (const bool shifted : {false, true}) {
        for (const KeymapKey& key : map.keys) {
            if (symbolOf(key, group, shifted) == symbol) {
                return ShiftedKeycode{key.keycode, shifted};
            }
        }
    }
    return std::nullopt;
}

}  // namespace tovik::desktop
