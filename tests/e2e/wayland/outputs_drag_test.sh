#!/usr/bin/env bash
# With two outputs side by side, a keypad dragged in steps past the edge of the one it opened
# on goes on on the other, under the pointer, and works there: a drag back brings it home.
# Runs inside tests/e2e/harness/sway-session.sh --no-cursor.
#
#   outputs_drag_test.sh TOVIK RECEIVER POINTER KEYBOARD PROBE
TOVIK=$1 RECEIVER=$2 POINTER=$3 KEYBOARD=$4 PROBE=$5
# shellcheck source=tests/e2e/wayland/lib.sh
. "$(dirname "$0")/lib.sh"

# A second output right of the first, 1280x1024 each.
swaymsg create_output >/dev/null
swaymsg output HEADLESS-1 position 0 0 >/dev/null
swaymsg output HEADLESS-2 resolution 1280x1024 position 1280 0 >/dev/null
placed() { [ "$(swaymsg -t get_outputs | tr -d ' \n' | grep -o '"name":"HEADLESS-[12]"' | wc -l)" = 2 ] &&
    swaymsg -t get_outputs | tr -d ' \n' | grep -q '"rect":{"x":1280,"y":0,"width":1280,"height":1024}'; }
wait_until "$tovik_patience" "the second output right of the first" placed
swaymsg focus output HEADLESS-1 >/dev/null
pointer_options=(--layout 2560x1024)
start_devices
output_width=1280  # the first output's: where the keypad opens
start_receiver
start_keypad

bare_colour() { shot && /usr/bin/convert "$work/shot.png" -crop 1x1+2000+900 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}'; }
second_bare=$(bare_colour)

# shellcheck disable=SC2046
read -r px py <<<"$(to_output $(point bare Picture1))"
pointer move "$px" "$py"
pointer press left
for step in $(seq 8); do pointer move $((px + 80 * step)) $((py + 5 * step)); done
pointer release left
keypad_x=$((keypad_x + 640)) keypad_y=$((keypad_y + 40))
looks "the keypad dragged onto the second output at $keypad_x,$keypad_y" --see-through "$second_bare"
echo "ok: dragged in eight steps from the first output onto the second, now at $keypad_x,$keypad_y"

from=$(lines_in "$work/receiver.log")
# shellcheck disable=SC2046
click left $(point centre Label2:0)
wait_typed_since "$from" 1
echo "ok: a key clicked on the second output types"

# shellcheck disable=SC2046
read -r px py <<<"$(to_output $(point bare Picture1))"
pointer move "$px" "$py"
pointer press left
for step in $(seq 8); do pointer move $((px - 80 * step)) $((py - 5 * step)); done
pointer release left
keypad_x=$((keypad_x - 640)) keypad_y=$((keypad_y - 40))
looks "the keypad dragged back onto the first output at $keypad_x,$keypad_y"
echo "ok: dragged back onto the first output"
