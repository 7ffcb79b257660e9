#!/usr/bin/env bash
# The keypad under a seeded storm of pointer input or a soak of key clicks (tovik_pointer_driver
# checks what the receiver got); afterwards the keypad still runs, and a click on its close key
# ends it with status 0 having written nothing (under the sanitizers: no error, no leak).
#
#   pointer_load_test.sh RECEIVER DRIVER TOVIK storm|soak [DRIVER OPTIONS...]
set -euo pipefail
receiver=$1 driver=$2 tovik=$3 mode=$4
shift 4
source "$(dirname "$0")/session-lib.sh"

start_receiver "$receiver"
start_keypad "$tovik"
"$driver" "$mode" --log "$work/receiver.log" --window "$keypad_window" --pid "$keypad_pid" "$@"
kill -0 "$keypad_pid" 2>/dev/null || fail "the keypad is gone"
"$driver" close --log "$work/receiver.log" --window "$keypad_window" --pid "$keypad_pid"
wait_ended "$keypad_pid" "the keypad after a click on its close key"
[ ! -s "$work/keypad.stderr" ] || { cat "$work/keypad.stderr" >&2; fail "the keypad wrote to stderr"; }
[ "$ended_status" -eq 0 ] || fail "the keypad ended with status $ended_status"
echo "ok: the close key ended the keypad, status 0, nothing on stderr"
