/*
 * Copies a compiled xkb keymap into a plain model that can be searched without libxkbcommon.
 * modelOf walks the keycodes and, for each layout of a key, has groupOf read the symbols and
 * typeOf the key type. Both number levels as libxkbcommon does, from 0, so a level found in one
 * can be used in the other.
 */
#include "platform/wayland/keyboard/layout_keys.hpp"

#include <algorithm>
#include <array>

namespace tovik::wayland {
namespace {

// The level of the key in layout that the modifiers alone give: the first whose key type
// entry they are, else the first level (no entry matches), as XKB does.
std::size_t levelFor(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t layout,
                     xkb_mod_mask_t modifiers) {
    const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, key, layout);
    for (xkb_level_index_t level = 0; level < levels; ++level) {
        // Only the first count masks are compared: the unused rest are zero and would match a
        // search for no modifiers at any level.
        std::array<xkb_mod_mask_t, 16> masks{};
        const std::size_t count = xkb_keymap_key_get_mods_for_level(keymap, key, layout, level,
                                                                    masks.data(), masks.size());
        // The whole mask must be equal: Shift with Lock does not match an entry for Shift alone.
        if (std::find(masks.begin(), masks.begin() + count, modifiers) != masks.begin() + count) {
            return level;
        }
    }
    return 0;
}

desktop::KeyGroup groupOf(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t layout) {
    desktop::KeyGroup read;
    const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, key, layout);
    for (xkb_level_index_t level = 0; level < levels; ++level) {
        const xkb_keysym_t* symbols = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(keymap, key, layout, level, &symbols);
        // A level without symbols still gets an empty entry, so that an index into levels stays
        // the level number that plainLevel and shiftLevel hold.
        read.levels.emplace_back(symbols, symbols + count);
    }
    // The modifier's index becomes its bit: index 0 gives mask 1.
    const xkb_mod_mask_t shift = 1U << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
    read.plainLevel = levelFor(keymap, key, layout, 0);
    read.shiftLevel = levelFor(keymap, key, layout, shift);
    return read;
}

// libxkbcommon tells the modifier combinations of each level, not the modifiers a type looks
// at: those are taken to be the ones its combinations name.
desktop::KeyType typeOf(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t layout) {
    desktop::KeyType type;
    const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, key, layout);
    for (xkb_level_index_t level = 0; level < levels; ++level) {
        std::array<xkb_mod_mask_t, 16> masks{};
        const std::size_t count = xkb_keymap_key_get_mods_for_level(keymap, key, layout, level,
                                                                    masks.data(), masks.size());
        for (std::size_t i = 0; i < count; ++i) {
            // If level 1 is reached by mask 1 or by mask 2, modifiers gains 3 and entries gains
            // {1, 1} and {2, 1}.
            type.modifiers |= masks[i];
            type.entries.push_back({masks[i], level});
        }
    }
    return type;
}

}  // namespace

desktop::KeymapModel modelOf(xkb_keymap* keymap) {
    desktop::KeymapModel model;
    for (xkb_keycode_t keycode = xkb_keymap_min_keycode(keymap);
         keycode <= xkb_keymap_max_keycode(keymap); ++keycode) {
        // Keycodes without a name or layouts get an entry too, which keeps keys and types in step,
        // one of each per keycode.
        desktop::KeymapKey& key = model.keys.emplace_back();
        key.keycode = keycode;
        if (const char* name = xkb_keymap_key_get_name(keymap, keycode)) key.name = name;
        std::vector<desktop::KeyType>& types = model.types.emplace_back();
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, keycode);
        // A layout has the same index in groups and in types; a key with no layouts leaves both
        // empty.
        for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
            key.groups.push_back(groupOf(keymap, keycode, layout));
            types.push_back(typeOf(keymap, keycode, layout));
        }
    }
    return model;
}

}  // namespace tovik::wayland
