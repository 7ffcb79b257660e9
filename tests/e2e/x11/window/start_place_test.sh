#!/usr/bin/env bash
# On a screen smaller than the keypad, or at a DPI at which the keypad is larger than the
# screen, the keypad opens with as much of it on the screen as fits, its top-left first: a
# panel's bare background shows on the screen, and a drag from there moves the keypad.
#
#   start_place_test.sh TOVIK RECEIVER PROBE XFT_DPI  (XFT_DPI - for the screen's own)
TOVIK=$1 RECEIVER=$2 PROBE=$3 XFT_DPI=$4
# shellcheck disable=SC2034  # counted up in the eval of the drag below
nudge=0
# shellcheck source=tests/e2e/x11/window/lib.sh
. "$(dirname "$0")/lib.sh"

[ "$XFT_DPI" = - ] || echo "Xft.dpi: $XFT_DPI" | xrdb -merge
screen=$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9x]*\) pixels.*/\1/p')
grip() { "$PROBE" grip "$window"; }

xdotool mousemove 0 0
"$TOVIK" 2>"$work/tovik.stderr" &
pids+=($!)
wait_until "$tovik_patience" "the keypad window" has_keypad_window
window=$(keypad_window)
wait_until "$tovik_patience" "a panel's bare background on the $screen screen (the keypad at $(position))" grip
read -r x y <<<"$(position)"
[ "$x $y" = "0 0" ] || fail "on the $screen screen the keypad opened at ($x,$y), not its top-left corner"
echo "ok: on the $screen screen at Xft.dpi $XFT_DPI the keypad opens at (0,0), a panel's background shown"

# shellcheck disable=SC2046
read -r px py <<<"$(to_screen $(grip))"
xdotool mousemove "$px" "$py" mousedown 1
wait_until "$tovik_patience" "the window to follow the pointer" eval \
    'xdotool mousemove $((px + 5)) $((py + 4 + nudge++ % 2)); ! position_is "$x $y"'
for step in 2 3 4; do xdotool mousemove $((px + 5 * step)) $((py + 4 * step)); done
xdotool mouseup 1
wait_until "$tovik_patience" "the window moved by (+20,+16) from ($x,$y), now at ($(position))" \
    position_is "$((x + 20)) $((y + 16))"
echo "ok: dragged from there"
