/* Resource numbers shared by the program's resource script and the window that uses them. */
#pragma once

// A macro, not a constant: the resource compiler reads this header too.
#define TOVIK_ICON_ID 1  // NOLINT(cppcoreguidelines-macro-usage)
