#!/usr/bin/env bash
# With no window manager at all the keypad types what is clicked, never takes the focus, and a
# drag on a panel's background moves it by the program's own move, exactly as far as the
# pointer went; it types at its new place too. Runs in x-session.sh --no-wm.
#
#   no_window_manager_test.sh RECEIVER DRIVER TOVIK
set -euo pipefail
receiver=$1 driver=$2 tovik=$3
source "$(dirname "$0")/session-lib.sh"

check() {  # WHEN SEED
    "$driver" window-state --log "$work/receiver.log" --window "$keypad_window" ||
        fail "$1: the keypad window is not as it must be"
    "$driver" soak --count 150 --seed "$2" --log "$work/receiver.log" --window "$keypad_window" \
        --pid "$keypad_pid" >/dev/null || fail "$1: the keys do not type what they should"
    echo "ok: $1"
}

! wm_running || fail "a window manager runs"
start_receiver "$receiver"
start_keypad "$tovik"
check "without a window manager" 1

read -r x y < <(window_origin "$keypad_window")
# The bare background of the first panel, left of and above its first key; then the pointer
# goes 100 left and 60 down in several steps, as a hand would.
xdotool mousemove $((x + 11)) $((y + 11)) mousedown 1
for _ in 1 2 3 4 5; do xdotool mousemove_relative -- -20 12; done
xdotool mouseup 1
wait_until "$tovik_patience" "the keypad moved by the drag" \
    eval '[ "$(window_origin "$keypad_window")" = "$((x - 100)) $((y + 60))" ]'
echo "ok: the drag moved the keypad from $x,$y to $(window_origin "$keypad_window" | tr ' ' ,)"
check "after the drag" 2
