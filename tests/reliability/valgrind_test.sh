#!/usr/bin/env bash
# A short run of the keypad under valgrind's memcheck: started, clicked, ended with its close
# key; no invalid access, no use of uninitialised memory, no definite leak.
#
#   valgrind_test.sh RECEIVER DRIVER TOVIK
set -euo pipefail
receiver=$1 driver=$2 tovik=$3
source "$(dirname "$0")/session-lib.sh"

start_receiver "$receiver"
start_keypad "$tovik" valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
    --errors-for-leak-kinds=definite --show-leak-kinds=definite --log-file="$work/valgrind.log"
"$driver" soak --count 100 --seed 5 --log "$work/receiver.log" --window "$keypad_window" \
    --pid "$keypad_pid"
"$driver" close --log "$work/receiver.log" --window "$keypad_window" --pid "$keypad_pid"
wait_ended "$keypad_pid" "the keypad under valgrind after a click on its close key"
grep -E 'ERROR SUMMARY|definitely lost|indirectly lost' "$work/valgrind.log" || true
if [ "$ended_status" -ne 0 ] || ! grep -q 'ERROR SUMMARY: 0 errors' "$work/valgrind.log"; then
    cat "$work/valgrind.log" >&2
    fail "memcheck found errors (status $ended_status)"
fi
echo "ok: memcheck clean"
