#!/usr/bin/env bash
# A change of the screens that leaves the keypad off every monitor brings it back to its start
# place, painted and typing; one that leaves some of it on a monitor leaves it where it is.
# Wine 8 does not pass a size change of Xvfb's screen (xrandr) on to its programs, so
# tovik_screens_change.exe stands in for it: it moves the keypad where such a change would
# leave it and sends the message Windows sends after one.
#
#   screens.sh KEYPAD RECEIVER DESIGN RENDER KEYS_CHECK ICON_CHECK WORK SCREENS_CHANGE
source "$(dirname "$0")/keypad-session.sh" "$@"
screens_change_exe=$8
keypad_begin
receiver_begin
keypad_start

screen_width=$(xdpyinfo | awk '/dimensions:/ {split($2, size, "x"); print size[1]}')
start_x=$keypad_x start_y=$keypad_y
[ "$start_x" -eq $((screen_width - keypad_width)) ] ||
    fail "the keypad opened at x=$start_x, not flush with the right edge of $screen_width"

# change X Y MESSAGE: the keypad left at X,Y by a change of the screens; sets placed to where
# the keypad is once it has handled the message.
change() {
    placed=$(wine "$screens_change_exe" "$1" "$2" "$3" | tr -d '\r') ||
        fail "tovik_screens_change.exe $* ended with status $?"
}

# Only Picture1's left frame column on the screen: enough to get hold of it again.
keypad_rect Picture1
edge_x=$((screen_width - L - 1))
change "$edge_x" 300 display
[ "$placed" = "$edge_x 300" ] || fail "with Picture1's frame on the screen it moved to $placed"
keypad_wait_for_origin "$edge_x" 300 "with Picture1's frame on the screen"
echo "ok: some of a panel left on the screen: the keypad stays"

for message in display work-area; do
    for place in "$screen_width 300" "-$keypad_width 300" "200 2000"; do
        read -r x y <<<"$place"
        change "$x" "$y" "$message"
        [ "$placed" = "$start_x $start_y" ] ||
            fail "after $message with the keypad at $x,$y it is at $placed"
        keypad_wait_for_origin "$start_x" "$start_y" "after $message with the keypad at $x,$y"
    done
    echo "ok: $message: off every monitor, the keypad goes back to its start place"
done

keypad_rect Picture1
keypad_wait_for "the keypad painted back at its start place" <<EOS
$(sx "$L") $(sy "$T") black Picture1 frame
$(sx $((L + 1))) $(sy $((T + 1))) white Picture1 background
EOS
first=$(($(log_lines) + 1))
keypad_click Label2 8
keys_arrive "$first" Label2:8
echo "PASS: the keypad comes back from off the screens"
