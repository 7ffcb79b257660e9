#!/usr/bin/env bash
# Where the keypad paints nothing, the window below shows and gets the clicks: between the
# panels and outside a backdrop's rounded corner. A click on a panel stays with the keypad, and
# its keys type into the window below, which keeps the focus. Runs inside
# tests/e2e/harness/sway-session.sh --no-cursor.
#
#   see_through_test.sh TOVIK RECEIVER POINTER KEYBOARD PROBE
TOVIK=$1 RECEIVER=$2 POINTER=$3 KEYBOARD=$4 PROBE=$5
# shellcheck source=tests/e2e/wayland/lib.sh
. "$(dirname "$0")/lib.sh"

start_devices
start_receiver
start_keypad  # its look check: every see-through pixel shows the receiver's colour

# The receiver fills the output from its corner: its own coordinates are the output's.
pressed_at() { grep '^ButtonPress' "$work/receiver.log" | tail -n 1 | sed 's/.* x=\([0-9]*\) y=\([0-9]*\)$/\1 \2/'; }
presses() { grep -c '^ButtonPress' "$work/receiver.log" || true; }
press_count_is() { [ "$(presses)" = "$1" ]; }

read -r corner_x corner_y _ <<<"$(point rect Shape2)"
[ "$(point hit "$corner_x" "$corner_y")" = background ] || fail "the corner is not see-through"
read -r gap_x gap_y <<<"$(point see-through)"
read -r panel_x panel_y <<<"$(point bare Picture4)"

n=$(presses)
for spot in "$gap_x $gap_y" "$corner_x $corner_y" "$panel_x $panel_y" "$gap_x $gap_y"; do
    # shellcheck disable=SC2086
    click left $spot
    if [ "$spot" = "$panel_x $panel_y" ]; then continue; fi
    n=$((n + 1))
    wait_until "$tovik_patience" "click $n to reach the window below" press_count_is "$n"
    # shellcheck disable=SC2086
    [ "$(pressed_at)" = "$(to_output $spot)" ] ||
        fail "the window below got click $n at $(pressed_at), not at $(to_output $spot)"
done
echo "ok: clicks between the panels and beside a rounded corner pass through; one on a panel does not"

from=$(lines_in "$work/receiver.log")
# shellcheck disable=SC2046
click left $(point centre Label2:6)
wait_typed "$from" 7
focus_kept
echo "ok: the key typed into the window below, which kept the focus"
