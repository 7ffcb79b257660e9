#!/usr/bin/env bash
# On a display without the XTest extension the keypad cannot type: it says so and ends with a
# failure status, without showing a window.
#
#   no_xtest_test.sh TOVIK
set -euo pipefail
tovik=$1
source "$(dirname "$0")/session-lib.sh"

start_xvfb -extension XTEST
extensions=$(xdpyinfo -queryExtensions)
! grep -q XTEST <<<"$extensions" || fail "the display still has XTest"
"$tovik" 2>"$work/keypad.stderr" &
keypad_pid=$!
pids+=("$keypad_pid")
wait_ended "$keypad_pid" "the keypad on a display without XTest"
cat "$work/keypad.stderr"
[ "$ended_status" -ne 0 ] || fail "the keypad ended with status 0"
grep -q 'XTest' "$work/keypad.stderr" || fail "the message does not name XTest"
[ -z "$(xdotool search --name '^Tovik$' 2>/dev/null)" ] || fail "a keypad window is left"
echo "ok: refused with status $ended_status"
