#!/usr/bin/env bash
# Dragging a panel's background moves the window by the drag's distance, step by step; a drag
# that starts on a key moves nothing (and, ending on the key, is a click that types it); a quick
# click on a panel's background leaves no move behind, so the next click on a key types. The
# receiver keeps the focus throughout. Runs inside tests/e2e/harness/sway-session.sh --no-cursor.
#
#   drag_test.sh TOVIK RECEIVER POINTER KEYBOARD PROBE
TOVIK=$1 RECEIVER=$2 POINTER=$3 KEYBOARD=$4 PROBE=$5
# shellcheck source=tests/e2e/wayland/lib.sh
. "$(dirname "$0")/lib.sh"

start_devices
start_receiver
start_keypad

# shellcheck disable=SC2046
read -r px py <<<"$(to_output $(point bare Picture1))"
pointer move "$px" "$py"
pointer press left
for step in 1 2 3 4; do pointer move $((px - 15 * step)) $((py + 10 * step)); done
pointer release left
keypad_x=$((keypad_x - 60)) keypad_y=$((keypad_y + 40))
looks "the keypad moved by (-60,+40) to $keypad_x,$keypad_y"
painted_where_designed
echo "ok: dragged by Picture1's background in four steps"

from=$(lines_in "$work/receiver.log")
# shellcheck disable=SC2046
read -r kx ky <<<"$(to_output $(point centre Label2:0))"
pointer move "$kx" "$ky"
pointer press left
for step in 1 2 3; do pointer move $((kx + 3 * step)) $((ky + 2 * step)); done
pointer release left
wait_typed "$from" 1
# shellcheck disable=SC2046
looks "the keypad where it was after a drag from a key" $(lit Label2:0)
echo "ok: a drag from a key moves nothing"

# shellcheck disable=SC2046
click left $(point bare Picture3)
# shellcheck disable=SC2046
click left $(point centre Label2:1)
wait_typed "$from" 12
# shellcheck disable=SC2046
looks "the keypad where it was after a quick click on a panel" $(lit Label2:1)
focus_kept
echo "ok: a quick click on a panel leaves no move behind; the receiver kept the focus"
