#!/usr/bin/env bash
# Where the keypad paints nothing, the window below shows and gets the clicks: between the
# panels and outside a backdrop's rounded corner. A tap on a panel stays with the keypad (a
# tap, whose release comes with its press, starts no move, drag.sh: a click could leave one
# behind under the window managers that ignore its cancel), and its keys type into the window
# below, which keeps the focus.
#
#   see_through.sh DRIVER ARGS...   (driver.sh)
# shellcheck source=tests/e2e/scenarios/driver.sh
. "$(dirname "$0")/driver.sh" "$@"

open_receiver_below
open_keypad  # its look check: every see-through pixel shows the window below

press_count_is() { [ "$(receiver_presses)" = "$1" ]; }

read -r corner_x corner_y _ <<<"$(point rect Shape2)"
[ "$(point hit "$corner_x" "$corner_y")" = background ] || fail "the corner is not see-through"
read -r gap_x gap_y <<<"$(point see-through)"
read -r panel_x panel_y <<<"$(point bare Picture4)"

n=$(receiver_presses)
for spot in "$gap_x $gap_y" "$corner_x $corner_y" "$panel_x $panel_y" "$gap_x $gap_y"; do
    if [ "$spot" = "$panel_x $panel_y" ]; then
        tap_at "$spot"
        continue
    fi
    click_at left "$spot"
    n=$((n + 1))
    wait_until "$tovik_patience" "click $n to reach the window below" press_count_is "$n"
    read -r spot_x spot_y <<<"$spot"
    [ "$(receiver_pressed_at)" = "$(to_screen "$spot_x" "$spot_y")" ] ||
        fail "the window below got click $n at $(receiver_pressed_at), not at $(to_screen "$spot_x" "$spot_y")"
done
echo "ok: clicks between the panels and beside a rounded corner pass through; one on a panel does not"

mark=$(typed_mark)
click_at left "$(point centre Label2:6)"
wait_keys "$mark" 7 Label2:6
receiver_kept_focus
echo "ok: the key typed into the window below, which kept the focus"
