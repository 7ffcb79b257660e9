// A click on a key, named by its group and index, becomes that key's key events.
#pragma once

#include <cstdint>
#include <string>

#include "keys/key_tables.hpp"
#include "toolkit/keyboard.hpp"

namespace tovik {

// Emits the whole sequence of the key, then flushes it; an index without a row emits nothing.
void clickKey(Keyboard& keyboard, KeyGroup group, std::int16_t index);

// Every character any key types, once each, in ascending order.
std::string everyTypedCharacter();

}  // namespace tovik
