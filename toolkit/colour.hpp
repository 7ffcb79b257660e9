// Colours as the design gives them: by value, or as one of the user's system colours.
#pragma once

#include <cstdint>

namespace tovik {

// A colour packed 0x00BBGGRR; 0x800000nn names system colour nn.
using Colour = std::uint32_t;

namespace syscolour {
inline constexpr Colour Window = 0x80000005;      // window background, white by default
inline constexpr Colour WindowText = 0x80000008;  // window text, black by default
}  // namespace syscolour

struct SystemColours {
    Colour window = 0xFFFFFF;
    Colour windowText = 0x000000;
};

// A colour by value; system colours resolved through the user's scheme.
Colour resolveColour(Colour colour, const SystemColours& scheme);

}  // namespace tovik
