#!/usr/bin/env bash
# Takes docs/screenshot-linux.png: the real X11 program (build/linux/tovik) on a virtual display
# with openbox, the mouse over the "Sum" key, cropped to the window and a margin of desktop, as
# docs/screenshot-windows.png shows the Windows program.
#
#   docs/screenshot-linux.sh [BUILD-DIR]     (default build/linux, built with its tests)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build/linux}" && pwd)

if [ -z "${TOVIK_ROOT_COLOUR:-}" ]; then
    exec "$repo/tests/e2e/harness/x-session.sh" -- "$0" "$build"
fi

TOVIK=$build/tovik PROBE=$build/tests/e2e/x11/window/tovik_x11_window_probe
export TOVIK_DESIGN_PIXELS=$build/tests/e2e/harness/tovik_design_pixels  # for the ready step
# shellcheck source=tests/e2e/x11/window/lib.sh
source "$repo/tests/e2e/x11/window/lib.sh"
start_keypad
read -r left top <<<"$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^[XY]=//p' | tr '\n' ' ')"
read -r x y <<<"$("$PROBE" centre Label1:2)"
xdotool mousemove $((left + x)) $((top + y))
# shellcheck disable=SC2046  # the look options are words
looks "Sum lit" $(lit Label1:2)
read -r width height <<<"$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | tr '\n' ' ')"
margin=12
# The pointer itself is not in a root screenshot.
import -window root "$work/shot.png"
/usr/bin/convert "$work/shot.png" \
    -crop "$((width + 2 * margin))x$((height + 2 * margin))+$((left - margin))+$((top - margin))" \
    +repage "$repo/docs/screenshot-linux.png"
echo "wrote $repo/docs/screenshot-linux.png"
