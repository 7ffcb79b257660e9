// The shared Linux layer's names (platform/linux) the X11 program's files use as its own.
#pragma once

#include "platform/linux/end_signals.hpp"
#include "platform/linux/keysym_table.hpp"
#include "platform/linux/local_clock.hpp"

namespace tovik::x11 {

using desktop::EndSignals;
using desktop::KeySource;
using desktop::meaningOf;
using desktop::spareSymbols;
using desktop::wallClock;

}  // namespace tovik::x11
