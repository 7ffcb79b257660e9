#!/usr/bin/env bash
# A compositing window manager draws no shadow around the keypad's panels: what shows through
# its background and around it is as dark as before it opened. Runs under mutter, which draws
# one around a shaped window unless it says it draws its own frame.
#
#   shadow_test.sh TOVIK RECEIVER PROBE
TOVIK=$1 RECEIVER=$2 PROBE=$3
# shellcheck source=tests/e2e/x11/window/lib.sh
. "$(dirname "$0")/lib.sh"

# The compositor paints a background of its own over the root's colour.
root_pixel() { import -window root -crop 1x1+0+0 -depth 8 txt:- | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p'; }
composited() { [ "$(root_pixel)" != "${TOVIK_ROOT_COLOUR^^}" ]; }
wait_until "$tovik_patience" "the compositor's background on the screen" composited
"$PROBE" save-screen "$work/before.ppm" || fail "cannot save the screen"

# The keypad started as start_keypad does, less the look check, which expects the root's
# colour below.
xdotool mousemove 0 0
"$TOVIK" 2>"$work/tovik.stderr" &
tovik_pid=$!
pids+=("$tovik_pid")
wait_until "$tovik_patience" "the keypad window" has_keypad_window
window=$(keypad_window)
keypad_wait_ready_x11 "$window" || fail "the keypad never became ready for input"
# The compositor draws a window's shadow in the frame that first shows the window.
"$PROBE" shadow "$window" "$work/before.ppm" >"$work/shadow" ||
    fail "a shadow around the keypad: $(cat "$work/shadow")"
echo "ok: no shadow: at most $(cat "$work/shadow")"
