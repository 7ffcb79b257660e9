#!/usr/bin/env bash
# shellcheck disable=SC2154  # close_endings, quick_clicks, keypad_pid: the driver's
# Dragging a panel's background moves the window by the drag's distance, step by step, and the
# next click on a key types; a drag that starts on a key moves nothing: ending on the key it is
# a click that types it, ending outside the window it types nothing. A quick click on a panel's
# background, or a tap with no time between press and release, leaves no move behind (the
# window following the pointer, or a window manager's grab swallowing the next click), so the
# next click on a key types. The receiver keeps the focus throughout.
#
#   drag.sh DRIVER ARGS...   (driver.sh)
# shellcheck source=tests/e2e/scenarios/driver.sh
. "$(dirname "$0")/driver.sh" "$@"

open_receiver
open_keypad

# Each drag of a background: the panel, the steps, each step's distance (up and away from the
# receiver the second time: window managers snap a window moved near another to its edge).
for drag in "Picture1 4 -15 10" "Picture3 8 -12 -6"; do
    read -r panel steps dx dy <<<"$drag"
    read -r x y <<<"$(keypad_place)"
    drag_keypad "$(point bare "$panel")" "$steps" "$dx" "$dy"
    keypad_at $((x + steps * dx)) $((y + steps * dy)) \
        "the keypad moved by ($((steps * dx)),$((steps * dy))) from ($x,$y)"
    echo "ok: dragged by $panel's background in $steps steps"
done
mark=$(typed_mark)
click_at left "$(point centre Label2:7)"
wait_keys "$mark" 8 Label2:7
echo "ok: a key typed after the drags"

# Each drag from a key: the key, the steps, each step's distance, what it types.
read -r x y <<<"$(keypad_place)"
for drag in "Label2:0 3 3 2 1" "Label2:15 8 -24 12 -"; do
    read -r key steps dx dy text <<<"$drag"
    mark=$(typed_mark)
    drag_pointer "$(point centre "$key")" "$steps" "$dx" "$dy"
    if [ "$text" = - ]; then
        # Typed only once everything before it was handled.
        click_at left "$(point centre Label1:2)"
        wait_keys "$mark" "sum()" Label1:2
        # The key stays lit: the pointer left its group for no other key of it.
        lit_looks "$key" Label1:2
        keypad_at "$x" "$y" "the keypad where it was after a drag from $key off the window" \
            "${lit_looks[@]}"
    else
        wait_keys "$mark" "$text" "$key"
        lit_looks "$key"
        keypad_at "$x" "$y" "the keypad where it was after a drag from $key" "${lit_looks[@]}"
    fi
    echo "ok: a drag from $key moves nothing"
done

for quick in $quick_clicks; do
    mark=$(typed_mark)
    case $quick in
        click) click_at left "$(point bare Picture3)" ;;
        tap) tap_at "$(point bare Picture3)" ;;
    esac
    click_at left "$(point centre Label2:1)"
    wait_keys "$mark" 2 Label2:1
    lit_looks Label2:1
    keypad_at "$x" "$y" "the keypad where it was after a quick $quick on a panel" "${lit_looks[@]}"
    echo "ok: a quick $quick on a panel leaves no move behind"
done

receiver_kept_focus
echo "ok: the receiver kept the focus"
