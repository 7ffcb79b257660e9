#!/usr/bin/env bash
# Where the keypad paints nothing, the window below shows and gets the clicks: between the
# panels and outside a backdrop's rounded corner. A click on a panel stays with the keypad,
# and its keys type into the window below, which keeps the focus.
#
#   see_through_test.sh TOVIK RECEIVER PROBE
TOVIK=$1 RECEIVER=$2 PROBE=$3
# shellcheck source=tests/e2e/x11/window/lib.sh
. "$(dirname "$0")/lib.sh"

start_receiver below 520x320+540+80 --borderless
start_keypad --see-through '#ffffff'

pressed_at() { grep '^ButtonPress' "$work/below.log" | tail -n 1 | sed 's/.* root_x=\([0-9]*\) root_y=\([0-9]*\)$/\1 \2/'; }
presses() { grep -c '^ButtonPress' "$work/below.log" || true; }
press_count_is() { [ "$(presses)" = "$1" ]; }

read -r corner_x corner_y _ <<<"$("$PROBE" rect Shape2)"
[ "$("$PROBE" hit "$corner_x" "$corner_y")" = background ] || fail "the corner is not see-through"
read -r gap_x gap_y <<<"$(point see-through)"
read -r panel_x panel_y <<<"$(point bare Picture4)"

n=0
for spot in "$gap_x $gap_y" "$corner_x $corner_y" "$panel_x $panel_y" "$gap_x $gap_y"; do
    # shellcheck disable=SC2086
    if [ "$spot" = "$panel_x $panel_y" ]; then
        # A tap, whose release comes with its press, starts no move (drag_test.sh): a click
        # could leave one behind under the window managers that ignore its cancel.
        # shellcheck disable=SC2046
        "$PROBE" tap $(to_screen $spot)
        continue
    fi
    # shellcheck disable=SC2086
    click 1 $spot
    n=$((n + 1))
    wait_until "$tovik_patience" "click $n to reach the window below" press_count_is "$n"
    # shellcheck disable=SC2086
    [ "$(pressed_at)" = "$(to_screen $spot)" ] ||
        fail "the window below got click $n at $(pressed_at), not at $(to_screen $spot)"
done
echo "ok: clicks between the panels and beside a rounded corner pass through; one on a panel does not"

# shellcheck disable=SC2046
click 1 $(point centre Label2:6)
wait_typed below 7
focus_kept below
echo "ok: the key typed into the window below, which kept the focus"
