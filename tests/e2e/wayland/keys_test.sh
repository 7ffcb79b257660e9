#!/usr/bin/env bash
# Every key of the keypad clicked with the test's pointer types its "arrives" text from the key
# fixture into the focused receiver, with the test's keyboard (the user's real one) NumLock
# off, NumLock on and Caps Lock on: on sway lock states belong to each keyboard, and the
# keypad's own keyboard keeps its own, so the same text arrives every time (README.md). No key
# is left down, no modifier but the left Shift goes out, and the receiver keeps the focus
# throughout. Runs inside tests/e2e/harness/sway-session.sh --no-cursor.
#
#   keys_test.sh TOVIK RECEIVER POINTER KEYBOARD PROBE KEY_FIXTURE
TOVIK=$1 RECEIVER=$2 POINTER=$3 KEYBOARD=$4 PROBE=$5 fixture=$6
# shellcheck source=tests/e2e/wayland/lib.sh
. "$(dirname "$0")/lib.sh"

# shellcheck source=tests/e2e/wayland/every_key.sh
. "$(dirname "$0")/every_key.sh"

start_devices
start_receiver
start_keypad

failures=0
for locks in none numlock capslock; do
    echo "== the test keyboard's locks: $locks"
    keyboard lock "$locks"
    case $locks in numlock) bit=16 ;; capslock) bit=2 ;; *) bit=0 ;; esac
    type_every_key "$fixture" "$bit"
done
keyboard lock none
focus_kept
kill -0 "$tovik_pid" 2>/dev/null || fail "the keypad ended while it typed"
[ "$failures" -eq 0 ] || fail "$failures keys typed something else"
echo "ok: every key typed its text with each lock state of the test keyboard; the focus stayed"
