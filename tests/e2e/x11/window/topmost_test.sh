#!/usr/bin/env bash
# The keypad stays above a normal window that covers it, opened after it and raised later.
#
#   topmost_test.sh TOVIK RECEIVER PROBE
TOVIK=$1 RECEIVER=$2 PROBE=$3
# shellcheck source=tests/e2e/x11/window/lib.sh
. "$(dirname "$0")/lib.sh"

start_keypad
# A white window over the whole keypad, and another above that one beside the keypad.
start_receiver cover 520x320+540+80 --borderless
start_receiver other 200x200+300+40
cover=$(receiver_window cover)
other=$(receiver_window other)
wait_until "$tovik_patience" "the second window above the first" "$PROBE" above "$other" "$cover"
wait_until "$tovik_patience" "the keypad above the window opened after it" "$PROBE" above "$window" "$cover"
looks "the keypad on top, white below its background" --see-through '#ffffff'

# Asked again until it shows: a window manager may pass over one raise request. A window
# manager raises the window it activates (i3 carries out no client's raise request); without
# one the raise request itself is carried out.
raise_cover() {
    if [ "$TOVIK_WM" = none ]; then xdotool windowraise "$cover"; else xdotool windowactivate "$cover"; fi
}
raised() { raise_cover && "$PROBE" above "$cover" "$other"; }
wait_until "$tovik_patience" "the raise to take effect" raised
wait_until "$tovik_patience" "the keypad above the raised window" "$PROBE" above "$window" "$cover"
looks "the keypad on top after the raise" --see-through '#ffffff'
echo "ok: above a normal window opened later and raised"
