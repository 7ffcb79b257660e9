#!/usr/bin/env bash
# An Xft.dpi setting no screen has (far too large, or too small to draw a key in) is passed
# over with one line on stderr that says so, and the keypad opens at the screen's own DPI
# (Xvfb's 96), at its designed size, and types.
#
#   dpi_test.sh TOVIK RECEIVER PROBE
TOVIK=$1 RECEIVER=$2 PROBE=$3
# shellcheck source=tests/e2e/x11/window/lib.sh
. "$(dirname "$0")/lib.sh"

size() { xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' '; }

start_receiver receiver 300x200+40+420
expected=
for dpi in 20000 1e9 1; do
    echo "Xft.dpi: $dpi" | xrdb -merge
    start_keypad
    [ "$(size)" = "WIDTH=423 HEIGHT=225 " ] || fail "with Xft.dpi $dpi the window is $(size)"
    # shellcheck disable=SC2046
    click 1 $(point centre Label2:0)
    expected+=1
    wait_typed receiver "$expected"
    want="tovik: the Xft.dpi setting \"$dpi\" is not a number between 48 and 480; using the screen's 96 dpi"
    [ "$(cat "$work/tovik.stderr")" = "$want" ] ||
        fail "stderr with Xft.dpi $dpi is not the one line \"$want\": $(cat "$work/tovik.stderr")"
    kill "$tovik_pid"
    wait_end "$tovik_pid"
    echo "ok: Xft.dpi $dpi passed over, said once, 423x225, types"
done
focus_kept receiver
