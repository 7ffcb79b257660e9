#!/usr/bin/env bash
# On an output smaller than the keypad, the keypad opens at the output's top-left corner:
# Picture1's frame is the first thing painted, 8 px in, and a drag from Picture1's background
# moves the keypad. Runs inside tests/e2e/harness/sway-session.sh --no-cursor with a small
# output.
#
#   start_place_test.sh TOVIK RECEIVER POINTER KEYBOARD PROBE
TOVIK=$1 RECEIVER=$2 POINTER=$3 KEYBOARD=$4 PROBE=$5
# shellcheck source=tests/e2e/wayland/lib.sh
. "$(dirname "$0")/lib.sh"

start_devices
start_receiver
[ "$output_width" -lt "$keypad_width" ] || fail "the output ($output_width px) is not smaller than the keypad"
"$TOVIK" 2>"$work/tovik.stderr" &
pids+=($!)

# What of the output is painted in other than the receiver's colour: left top right bottom.
painted() { shot && "$PROBE" painted "$work/shot.png" "$below"; }
painted_is() { [ "$(painted)" = "$1" ]; }
painted_from() { [ "$(painted | cut -d' ' -f1,2)" = "$1" ]; }
keypad_rect() { "$PROBE" rect Picture1; }
read -r left top _ <<<"$(keypad_rect)"
wait_until "$tovik_patience" "Picture1 at the output's corner ($left,$top); painted: $(painted)" \
    painted_is "$left $top $output_width $output_height"
echo "ok: on a ${output_width}x${output_height} output the keypad opens at its corner, Picture1 shown"

x=$((left + 3)) y=$((top + 3))
pointer move "$x" "$y"
pointer press left
for step in 1 2 3 4 5; do pointer move $((x + 4 * step)) $((y + 3 * step)); done
pointer release left
wait_until "$tovik_patience" "the keypad dragged by (+20,+15); painted: $(painted)" \
    painted_from "$((left + 20)) $((top + 15))"
echo "ok: dragged from Picture1's background"
