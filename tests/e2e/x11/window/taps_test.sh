#!/usr/bin/env bash
# shellcheck disable=SC2154  # window: the X11 driver's, set by open_keypad
# Taps on a panel's bare background as a touchpad's tap-to-click sends them (press and release
# 300 µs apart, each from an X connection of its own) leave no move behind: after each, once
# the keypad has handled it and the window manager all the keypad asked of it, no client holds
# the pointer and the keypad stands where it stood, the pointer moved on to a key. The keys
# type into the receiver afterwards, which kept the focus throughout.
#
#   taps_test.sh TOVIK RECEIVER PROBE
# shellcheck source=tests/e2e/scenarios/driver.sh
. "$(dirname "$0")/../../scenarios/driver.sh" x11 "$@"

taps=20
gap_microseconds=300

open_receiver
open_keypad
place=$(keypad_place)
read -r tap_x tap_y <<<"$(point bare Picture3)"

# The pointer goes from the tap on to a key, the other of the two each time: once that key is
# lit, the keypad has handled the tap. A window manager's grab would keep the crossing from the
# keypad: seen on the way, it ends the wait.
held=
lit_or_held() {  # KEY
    if ! "$PROBE" grab >"$work/grab"; then held=$(cat "$work/grab") && return 0; fi
    # shellcheck disable=SC2046
    "$PROBE" look "$window" $(lit "$1")
}
for ((tap = 1; tap <= taps; tap++)); do
    key=Label2:$((1 + tap % 2))
    # shellcheck disable=SC2046
    "$PROBE" tap $(to_screen "$tap_x" "$tap_y") "$gap_microseconds"
    pointer_to "$(point centre "$key")"
    wait_until "$tovik_patience" "$key lit after tap $tap" lit_or_held "$key"
    [ -z "$held" ] || fail "tap $tap left the pointer grabbed: $held"
    "$PROBE" wm-sync || fail "the window manager did not answer after tap $tap"
    "$PROBE" grab || fail "tap $tap left the pointer grabbed once the window manager had its requests"
    [ "$(keypad_place)" = "$place" ] ||
        fail "after tap $tap the keypad followed the pointer: at ($(keypad_place)), from ($place)"
done
echo "ok: $taps taps of $gap_microseconds µs on a panel left the pointer free and the keypad in its place"

mark=$(typed_mark)
click_at left "$(point centre Label2:7)"
wait_keys "$mark" 8 Label2:7
echo "ok: a key typed after the taps"
receiver_kept_focus
echo "ok: the receiver kept the focus"
