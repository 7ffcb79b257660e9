#!/usr/bin/env bash
# Any press on the close key turns it yellow for good; the program goes on after a right
# press and after a left press released elsewhere; a click on it ends the program at once.
source "$(dirname "$0")/keypad-session.sh" "$@"
keypad_begin
keypad_start

close_key_is() {  # COLOUR
    keypad_rect Label6
    echo "$(sx $((L + 1))) $(sy $((T + 1))) $1 Label6 background"
    echo "$(sx $((R - 2))) $(sy $((B - 2))) $1 Label6 background"
    keypad_rect Shape1
    echo "$(sx $((L + 1))) $(sy $(((T + B) / 2))) $1 Shape1 fill"
    echo "$(sx $(((L + R) / 2))) $(sy $((B - 2))) $1 Shape1 fill"
}

# The program has handled every event before a hover that now shows, and is still running.
still_running() {  # KEY-INDEX
    keypad_centre Label2 "$1"
    xdotool mousemove "$CX" "$CY"
    keypad_rect Label2 "$1"
    echo "$(sx $((L + 1))) $(sy $((T + 1))) cyan Label2 $1 lit" | keypad_wait_for "hover after $2"
    kill -0 "$keypad_pid" 2>/dev/null || keypad_fail "the program ended after $2"
}

close_key_is grey | keypad_wait_for "the close key grey at start"
keypad_centre Label6
xdotool mousemove "$CX" "$CY" mousedown 3
close_key_is yellow | keypad_wait_for "the close key yellow after a right press"
xdotool mouseup 3
still_running 0 "a right click on X"
close_key_is yellow | keypad_wait_for "the close key still yellow"

keypad_centre Label6
xdotool mousemove "$CX" "$CY" mousedown 1
keypad_centre Label5
xdotool mousemove "$CX" "$CY" mouseup 1
still_running 1 "a left press on X released over Label5"

keypad_click Label6
deadline=$((SECONDS + tovik_wait_seconds))
while kill -0 "$keypad_pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || keypad_fail "the program still runs after a click on X"
    sleep 0.05
done
wait "$keypad_pid" || keypad_fail "the program ended with status $?"
if xdotool search --onlyvisible --name '^Tovik$' >/dev/null; then
    keypad_fail "the window is still shown"
fi
echo "PASS: closing as designed"
