#!/usr/bin/env bash
# The key under the pointer turns cyan with red text and the rest of its group white with
# black; the highlight moves from key to key in one step, stays when the pointer leaves for
# another group's panel, so two groups can show one each, and goes when the pointer is over its
# own panel's background. Runs inside tests/e2e/harness/sway-session.sh --no-cursor.
#
#   hover_test.sh TOVIK RECEIVER POINTER KEYBOARD PROBE
TOVIK=$1 RECEIVER=$2 POINTER=$3 KEYBOARD=$4 PROBE=$5
# shellcheck source=tests/e2e/wayland/lib.sh
. "$(dirname "$0")/lib.sh"

start_devices
start_receiver
start_keypad

# shellcheck disable=SC2046
{
    hover $(point centre Label2:4)
    looks '"5" lit' $(lit Label2:4)
    hover $(point centre Label2:5)
    looks 'the highlight moved from "5" to "6"' $(lit Label2:5)
    hover $(point centre Label1:2)
    looks '"6" still lit beside "Sum"' $(lit Label2:5) $(lit Label1:2)
    hover $(point bare Picture1)
    looks 'the digits plain again, "Sum" still lit' $(lit Label1:2)
    hover $(point centre Label3:13)
    looks '"Log10" lit beside "Sum"' $(lit Label1:2) $(lit Label3:13)
    hover $(point centre Label4:1)
    looks '"←" lit as well' $(lit Label1:2) $(lit Label3:13) $(lit Label4:1)
}
focus_kept
echo "ok: hover colours"
