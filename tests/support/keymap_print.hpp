// Keymap model keys as test failures show them: 38 "AC01" [ 0x61 | 0x41 ] 0 1 (each group's
// levels, then the levels no modifier and Shift give).
#pragma once

#include <ostream>

#include "platform/linux/keymap_model.hpp"

namespace tovik::desktop {

inline void PrintTo(const KeymapKey& key, std::ostream* out) {
    *out << key.keycode << " \"" << key.name << "\"";
    for (const KeyGroup& group : key.groups) {
        *out << " [";
        for (std::size_t level = 0; level < group.levels.size(); ++level) {
            *out << (level == 0 ? "" : " |");
            for (const Keysym symbol : group.levels[level]) *out << " 0x" << std::hex << symbol;
        }
        *out << std::dec << " ] " << group.plainLevel << " " << group.shiftLevel;
    }
}

}  // namespace tovik::desktop
