#!/usr/bin/env bash
# Takes docs/screenshot-windows.png: the real tovik.exe under Wine on a virtual display, the
# mouse over the "Sum" key, cropped to the window and a margin of desktop.
#
#   docs/screenshot-windows.sh [BUILD-DIR]     (default build/windows, built with its tests)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build/windows}" && pwd)
keypad_tests=$repo/tests/e2e/wine/keypad

if [ -z "${TOVIK_ROOT_COLOUR:-}" ]; then
    export WINEPREFIX=$build/screenshot-prefix WINEDEBUG=-all
    "$repo/scripts/wine-prefix.sh" >/dev/null
    exec "$repo/tests/e2e/harness/x-session.sh" -- "$0" "$build"
fi

tools=$build/tests/e2e/wine
# shellcheck source=../tests/e2e/wine/keypad/keypad-session.sh
source "$keypad_tests/keypad-session.sh" "$build/tovik.exe" "$tools/tovik_receiver.exe" \
    "$build/tests/e2e/harness/tovik_design_pixels.exe" "$tools/keypad/tovik_render_keypad.exe" \
    "$tools/keypad/tovik_keys_check.exe" "$tools/keypad/tovik_icon_check.exe" "$build/screenshot"
keypad_begin
keypad_start
keypad_centre Label1 2
xdotool mousemove "$CX" "$CY"
keypad_rect Label1 2
echo "$(sx $((L + 1))) $(sy $((T + 1))) cyan Sum lit" | keypad_wait_for "Sum lit"
# The pointer itself is not in a root screenshot.
margin=12
/usr/bin/convert "$work/waiting.png" \
    -crop "$((keypad_width + 2 * margin))x$((keypad_height + 2 * margin))+$((keypad_x - margin))+$((keypad_y - margin))" \
    +repage "$repo/docs/screenshot-windows.png"
echo "wrote $repo/docs/screenshot-windows.png"
