// The expected key events of every key, read from tests/fixtures/key_sequences.txt (compiled
// into the test programs so they need no path at run time, under Wine too).
#pragma once

#include <string>
#include <vector>

#include "toolkit/keyboard.hpp"

namespace tovik::testing {

using tovik::KeyEvent;

struct ExpectedKey {
    std::string group;  // "Label1" ...
    int index = -1;
    std::string caption;
    std::vector<KeyEvent> events;
    std::string arrives;  // text on a US layout with Caps Lock off; {Return}, {BackSpace}
};

const std::vector<ExpectedKey>& expectedKeys();

std::string describe(const std::vector<KeyEvent>& events);  // "53d 53u ..."

// The text of an "arrives" column as a keystroke's text writes it: {Return} as "\r",
// {BackSpace} as "\b".
std::string asKeystrokeText(const std::string& arrives);

}  // namespace tovik::testing
