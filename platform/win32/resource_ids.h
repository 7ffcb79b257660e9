/* Resource numbers shared by the program's resource script and the window that uses them. */
#pragma once

#define TOVIK_ICON_ID 1
