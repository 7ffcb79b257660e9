// Which keysym a virtual-key code stands for on the layout in use: what a keyboard that names
// keys by symbol (the desktop portal's) sends for it.
#pragma once

#include <cstdint>

#include "toolkit/virtual_keys.hpp"

namespace tovik::desktop {

class KeysymSource {
public:
    virtual ~KeysymSource() = default;
    // 0 for a code the keypad never sends or whose key the layout lacks.
    [[nodiscard]] virtual std::uint32_t keysymFor(VirtualKey key) = 0;
};

}  // namespace tovik::desktop
