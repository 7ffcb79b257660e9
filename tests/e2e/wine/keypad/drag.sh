#!/usr/bin/env bash
# A left drag on a panel's bare background moves the whole window by the drag's distance and
# leaves the focus with the receiver, so the next click still types into it; a drag that
# starts on a key moves nothing and types nothing.
source "$(dirname "$0")/keypad-session.sh" "$@"
keypad_begin
receiver_begin
keypad_start

readonly steps=8 dx=-24 dy=12  # per step
drag() {  # FROM-X FROM-Y
    local x=$1 y=$2 i
    xdotool mousemove "$x" "$y" mousedown 1
    for ((i = 1; i <= steps; i++)); do xdotool mousemove $((x + i * dx)) $((y + i * dy)); done
    xdotool mouseup 1
}

focus_kept() {
    [ "$(xdotool getwindowfocus)" = "$tovik_receiver_window" ] || keypad_fail "the focus moved"
    if grep -qE '^(WM_KILLFOCUS|WM_ACTIVATE)' <(tail -n "+$1" "$receiver_log"); then
        keypad_fail "the receiver lost the focus: $(tail -n "+$1" "$receiver_log" | tr '\n' ' ')"
    fi
}

# On Picture3's bare background, between its frame and its first key.
start_x=$keypad_x start_y=$keypad_y
first=$(($(log_lines) + 1))
keypad_rect Picture3
drag "$(sx $((L + 3)))" "$(sy $((B - 3)))"
keypad_wait_for_origin $((start_x + steps * dx)) $((start_y + steps * dy))
keypad_click Label2 7
keys_arrive "$first" Label2:7
focus_kept "$first"

# Starting on a key and ending outside the window: no move, no click.
moved_x=$keypad_x moved_y=$keypad_y
first=$(($(log_lines) + 1))
keypad_centre Label2 15
drag "$CX" "$CY"
keypad_click Label1 2  # typed only once everything before it was handled
keys_arrive "$first" Label1:2
keypad_window_origin
[ "$keypad_x $keypad_y" = "$moved_x $moved_y" ] ||
    keypad_fail "a drag on a key moved the window to $keypad_x,$keypad_y"
focus_kept "$first"
echo "PASS: dragging as designed"
