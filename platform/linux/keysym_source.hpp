// Which keysym a virtual-key code stands for on the layout in use, and which keysyms the layout
// has: what a keyboard that names keys by symbol sends.
#pragma once

#include <cstdint>

#include "toolkit/virtual_keys.hpp"

namespace tovik::desktop {

class KeysymSource {
public:
    virtual ~KeysymSource() = default;
    // 0 for a code the keypad never sends or whose key the layout lacks.
    [[nodiscard]] virtual std::uint32_t keysymFor(VirtualKey key) = 0;
    // Whether a key of the layout's active group gives keysym, at any level.
    [[nodiscard]] virtual bool carries(std::uint32_t keysym) = 0;
};

}  // namespace tovik::desktop
