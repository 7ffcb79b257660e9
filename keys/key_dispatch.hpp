// A click on a key, named by its group and index, becomes that key's key events.
#pragma once

#include <cstdint>

#include "keys/key_tables.hpp"
#include "platform/user32.hpp"

namespace tovik {

// Emits the whole sequence of the key before returning; an index without a row emits nothing.
void clickKey(User32& user32, KeyGroup group, std::int16_t index);

}  // namespace tovik
