#!/usr/bin/env bash
# On a screen smaller than the keypad, or at a DPI at which the keypad is larger than the
# screen, the keypad opens with its top-left corner on the screen's: Picture1's frame and
# background show, and a drag from there moves the keypad.
#
#   start_place.sh KEYPAD RECEIVER DESIGN RENDER KEYS_CHECK ICON_CHECK WORK
source "$(dirname "$0")/keypad-session.sh" "$@"
keypad_begin
screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')

xdotool mousemove 0 0
wine "$keypad_exe" >"$work/keypad.out" 2>&1 &
tovik_wine_pids+=($!)
deadline=$((SECONDS + tovik_wait_seconds))
until keypad_window=$(xdotool search --onlyvisible --name '^Tovik$' 2>/dev/null | head -n 1) &&
    [ -n "$keypad_window" ]; do
    [ $SECONDS -lt $deadline ] || fail "the keypad window did not appear"
    sleep 0.05
done
keypad_wait_for_origin 0 0 "on the $screen screen at $keypad_dpi dpi"

# pixel_is X Y RRGGBB: the screen shows that colour there.
pixel_is() {
    import -window root "$work/screen.png" &&
        /usr/bin/convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -q "#$3"
}
keypad_rect Picture1
deadline=$((SECONDS + tovik_wait_seconds))
until pixel_is "$L" "$T" "$black" && pixel_is $((L + 2)) $((T + 2)) "$white"; do
    [ $SECONDS -lt $deadline ] || fail "Picture1's frame and background not shown at $L,$T"
    sleep 0.1
done
echo "ok: on the $screen screen at $keypad_dpi dpi the keypad opens at 0,0, Picture1 shown"

x=$((L + 2)) y=$((T + 2))
xdotool mousemove "$x" "$y" mousedown 1
for i in 1 2 3 4 5; do xdotool mousemove $((x + 4 * i)) $((y + 3 * i)); done
xdotool mouseup 1
keypad_wait_for_origin 20 15 "after a drag by (+20,+15) from Picture1's background"
echo "PASS: the keypad opens within reach on the $screen screen and is dragged from there"
