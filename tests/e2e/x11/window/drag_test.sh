#!/usr/bin/env bash
# Dragging a panel's background moves the window by the drag's distance; a drag that starts
# on a key moves nothing (and, ending on the key, is a click that types it); a quick click on
# a panel's background leaves no move behind, so the next click on a key types. The receiver
# keeps the focus throughout.
#
#   drag_test.sh TOVIK RECEIVER PROBE
TOVIK=$1 RECEIVER=$2 PROBE=$3
# shellcheck source=tests/e2e/x11/window/lib.sh
. "$(dirname "$0")/lib.sh"

start_receiver receiver 300x200+40+420
start_keypad
read -r x y <<<"$(position)"

# shellcheck disable=SC2046
xdotool mousemove $(to_screen $(point bare Picture1)) mousedown 1
# openbox moves the window once it has taken the pointer and keyboard; a release before that
# is a quick click (no move), so the drag goes on only then. With no window manager the
# program's own move sees every motion after the press.
[ "$TOVIK_WM" = none ] || wait_until 20 "openbox to begin the move" "$PROBE" keyboard-taken
for _ in 1 2 3 4; do xdotool mousemove_relative -- -15 10; done
xdotool mouseup 1
wait_until 20 "the window moved by (-60,+40) from ($x,$y), now at ($(position))" \
    position_is "$((x - 60)) $((y + 40))"
echo "ok: dragged by Picture1's background"

read -r x y <<<"$(position)"
# shellcheck disable=SC2046
xdotool mousemove $(to_screen $(point centre Label2:0)) mousedown 1
for _ in 1 2 3; do xdotool mousemove_relative -- 3 2; done
xdotool mouseup 1
wait_typed receiver 1
position_is "$x $y" || fail "a drag from a key moved the window to ($(position))"
echo "ok: a drag from a key moves nothing"

# shellcheck disable=SC2046
click 1 $(point bare Picture3)
# shellcheck disable=SC2046
click 1 $(point centre Label2:1)
wait_typed receiver 12
position_is "$x $y" || fail "a quick click on a panel moved the window to ($(position))"
echo "ok: a quick click on a panel leaves no move behind"

focus_kept receiver
echo "ok: the receiver kept the focus"
