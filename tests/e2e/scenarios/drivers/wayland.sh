# shellcheck shell=bash disable=SC2034,SC2154
# (SC2034: close_endings, quick_clicks, keypad_pid are the scenarios'; SC2154: second is
# shot_half_way's, driver.sh)
# The scenarios' driver for the native Wayland program (driver.sh lists the verbs), inside
# tests/e2e/harness/sway-session.sh --no-cursor: the test's own virtual pointer and keyboard,
# the Wayland receiver filling the output below the keypad, screenshots (grim) read by
# tovik_wayland_probe. No tool names the window's place: the keypad is where the test put it,
# which every look checks.
#
#   SCENARIO.sh wayland TOVIK RECEIVER POINTER KEYBOARD PROBE
TOVIK=$1 RECEIVER=$2 POINTER=$3 KEYBOARD=$4 PROBE=$5
# shellcheck source=tests/e2e/wayland/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../wayland/lib.sh"

close_endings=close-key
# The test's pointer sends a click's press and release at once.
quick_clicks=click

start_devices
open_receiver() { start_receiver; }
open_receiver_below() { start_receiver; }  # the receiver fills the output below every surface
open_keypad() {
    start_keypad
    keypad_pid=$tovik_pid
}

to_screen() { to_output "$@"; }
pointer_to() { local px py; on_screen "$1"; pointer move "$px" "$py"; }
press_at() { pointer_to "$2"; pointer press "$1"; }
release_at() { pointer_to "$2"; pointer release "$1"; }
click_at() { pointer_to "$2"; pointer click "$1"; }
tap_at() { click_at left "$1"; }
drag_pointer() {  # POINT STEPS DX DY
    local px py step
    on_screen "$1"
    pointer move "$px" "$py"
    pointer press left
    for ((step = 1; step <= $2; step++)); do pointer move $((px + step * $3)) $((py + step * $4)); done
    pointer release left
}
drag_keypad() { drag_pointer "$@"; }

keypad_place() { echo "$keypad_x $keypad_y"; }
# Nothing painted beyond the design's controls at the new place, nothing left at the old one.
keypad_at() {  # X Y WHAT [LOOK OPTIONS...]
    keypad_x=$1 keypad_y=$2
    looks "$3" "${@:4}"
    painted_where_designed
}

typed_mark() { lines_in "$work/receiver.log"; }
wait_keys() { wait_typed_since "$1" "$2"; }  # MARK TEXT KEY...
receiver_kept_focus() { focus_kept; }
# No focus lost since the keypad started: the receiver holds it still.
receiver_holds_focus() { focus_kept; }
# The receiver fills the output from its corner: its own coordinates are the output's.
receiver_presses() { grep -c '^ButtonPress' "$work/receiver.log" || true; }
receiver_pressed_at() {
    grep '^ButtonPress' "$work/receiver.log" | tail -n 1 | sed 's/.* x=\([0-9]*\) y=\([0-9]*\)$/\1 \2/'
}
window_gone() { shot && ! "$PROBE" painted "$work/shot.png" "$below"; }
keypad_gone() { wait_until "$tovik_patience" "the keypad's window to go from the screen" window_gone; }

# in_shot COMMAND ARGS...: the probe's COMMAND for the keypad in the last shot.
in_shot() {
    "$PROBE" --dpi "$TOVIK_KEYPAD_DPI" "$1" "$work/shot.png" $((keypad_x * SCALE)) $((keypad_y * SCALE)) "${@:2}"
}
label_lines() { shot && in_shot text-lines Label5 '#ff0000'; }
label_digest() { shot && in_shot digest Label5; }
# A shot half-way through a second shows the clock painted for that second.
clock_behind() {
    shot_half_way shot
    if in_shot clock "$second"; then echo 0; return 0; fi
    if in_shot clock $((second - 1)); then echo 1; return 0; fi
    echo none
    return 1
}
