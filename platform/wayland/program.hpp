// The Wayland program: a WindowProgram's window as a layer-shell surface, typing through a
// virtual keyboard, run until it ends.
#pragma once

#include <optional>

#include "toolkit/program.hpp"

namespace tovik::wayland {

// Nothing when there is no Wayland compositor to use (WAYLAND_DISPLAY unset, no connection,
// or no layer shell or virtual keyboard offered, which stderr names): the caller runs the X11
// program instead.
// Otherwise the process's exit status; a failure after the start is reported on stderr, the
// compositor's loss too; an end signal ends the process by that signal once everything is
// given back.
std::optional<int> runProgram(const WindowProgram& program);

}  // namespace tovik::wayland
