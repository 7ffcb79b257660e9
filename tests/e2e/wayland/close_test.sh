#!/usr/bin/env bash
# "X" pressed with the right button turns yellow and the keypad runs on; a click on it with the
# left button ends the program with exit status 0 and its window goes. Runs inside
# tests/e2e/harness/sway-session.sh --no-cursor.
#
#   close_test.sh TOVIK RECEIVER POINTER KEYBOARD PROBE
TOVIK=$1 RECEIVER=$2 POINTER=$3 KEYBOARD=$4 PROBE=$5
# shellcheck source=tests/e2e/wayland/lib.sh
. "$(dirname "$0")/lib.sh"

yellow='#ffff00'
start_devices
start_receiver
start_keypad

from=$(lines_in "$work/receiver.log")
# shellcheck disable=SC2046
click left $(point centre Label2:0)
wait_typed "$from" 1
# shellcheck disable=SC2046
click right $(point centre Label6)
# shellcheck disable=SC2046
looks '"X" yellow' --back "Label6=$yellow" --back "Shape1=$yellow" $(lit Label2:0)
# shellcheck disable=SC2046
click left $(point centre Label2:1)
wait_typed "$from" 12
! ended "$tovik_pid" || fail "the keypad ended on a right click on X"
echo "ok: right button on X: yellow, and the keypad runs on"

# shellcheck disable=SC2046
click left $(point centre Label6)
wait_end "$tovik_pid"
[ "$status" = 0 ] || fail "exit status $status, not 0"
window_gone() { shot && ! "$PROBE" painted "$work/shot.png" "$below"; }
wait_until "$tovik_patience" "the keypad's window to go from the screen" window_gone
focus_kept
echo "ok: a left click on X ended the keypad with status 0; its window went"
