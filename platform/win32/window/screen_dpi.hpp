// The DPI the keypad is drawn at on Windows.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace tovik::win32 {

// The system's DPI: the primary monitor's when the user signed in.
int systemDpi();

// The DPI of the monitor the window is on, as Windows 10 (version 1607 on) tells a per-monitor
// aware program; where Windows cannot tell, the system's DPI.
int windowDpi(HWND window);

}  // namespace tovik::win32
