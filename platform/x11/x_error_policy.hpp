// The program's own answer to X errors, in place of Xlib's default (which ends the process at
// the first one). An error of a request the keypad can live without (a property, a shape, a
// keymap change, a stacking hint) is told once and the keypad carries on; an error of one it
// cannot (its window, its back buffer) ends the event loop, which gives everything back.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace tovik::x11 {

void installXErrorPolicy();

// Why the keypad cannot go on, once an error of a request it cannot live without has come.
[[nodiscard]] std::optional<std::string> fatalXError();

}  // namespace tovik::x11
