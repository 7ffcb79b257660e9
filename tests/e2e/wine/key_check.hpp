// Whether what the receiver logged for one key is exactly what that key must produce.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "e2e/wine/receiver/receiver_log.hpp"
#include "support/key_fixture.hpp"

namespace tovik::testing {

// The events a window reports for the events sent: Windows reports the left Shift (VK_LSHIFT)
// as VK_SHIFT in WM_KEYDOWN/WM_KEYUP; every other code arrives as sent.
std::vector<KeyEvent> asReported(const std::vector<KeyEvent>& sent);

// The characters of the WM_CHAR lines, written as the fixture writes them: Enter as {Return},
// Backspace as {BackSpace}.
std::string typedText(std::span<const LogLine> received);

// Everything wrong with the lines the receiver logged for one key (key events, characters,
// any focus change or other line); empty when they are exactly right.
std::vector<std::string> checkKey(const ExpectedKey& expected, std::span<const LogLine> received);

// The same but for the key events, which on another layout than US are that layout's: the
// characters, any focus change or other line.
std::vector<std::string> checkText(const ExpectedKey& expected, std::span<const LogLine> received);

}  // namespace tovik::testing
