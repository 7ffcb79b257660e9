#!/usr/bin/env bash
# The window manager killed and started again while the keypad runs: before, without and after
# it the keypad types what is clicked, and whenever a window manager runs the keypad is above
# the raised receiver, has no frame and never holds the focus. Runs in x-session.sh --no-wm:
# the window manager is the test's own.
#
#   window_manager_test.sh RECEIVER DRIVER TOVIK
set -euo pipefail
receiver=$1 driver=$2 tovik=$3
source "$(dirname "$0")/session-lib.sh"

check() {  # WHEN: the keypad is usable and its window as it must be
    "$driver" window-state --log "$work/receiver.log" --window "$keypad_window" ||
        fail "$1: the keypad window is not as it must be"
    "$driver" soak --count 150 --seed "$2" --log "$work/receiver.log" --window "$keypad_window" \
        --pid "$keypad_pid" >/dev/null || fail "$1: the keys do not type what they should"
    echo "ok: $1"
}

start_openbox
start_receiver "$receiver"
start_keypad "$tovik"
wait_until "$tovik_patience" "openbox manages the keypad" managed "$keypad_window"
check "under openbox" 1

kill -s KILL "$openbox_pid"
wait_ended "$openbox_pid" "openbox after SIGKILL"
! wm_running || fail "a window manager still runs"
check "with the window manager killed" 2

start_openbox
wait_until "$tovik_patience" "the new openbox manages the keypad" managed "$keypad_window"
# A window manager that starts picks the focus anew: never the keypad.
[ "$(xdotool getwindowfocus)" != "$keypad_window" ] || fail "the new openbox focused the keypad"
if ! kill -0 "$receiver_pid" 2>/dev/null; then
    # The receiver takes the focus on every MapNotify and dies of the BadMatch it gets when the
    # new window manager reparents it: a fault of the test's receiver, not of the keypad.
    echo "note: the receiver died when openbox took it over; a new one takes its place"
    start_receiver "$receiver"
fi
# openbox holds the focus itself while it starts; once it has settled it is the receiver's.
receiver_active() {
    local r
    r=$(printf '%d' "$(receiver_window)")
    [ "$(xdotool getwindowfocus)" = "$r" ] &&
        grep -qiw "$(receiver_window)" <<<"$(xprop -root _NET_ACTIVE_WINDOW)" && return 0
    xdotool windowfocus "$r" 2>/dev/null
    return 1
}
wait_until "$tovik_patience" "the receiver holds the focus under the new openbox" receiver_active
check "under a restarted openbox" 3
kill -0 "$keypad_pid" 2>/dev/null || fail "the keypad is gone"
