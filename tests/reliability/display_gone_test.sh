#!/usr/bin/env bash
# When the X server goes away under the running keypad (killed, or ended in order), the keypad
# ends promptly, neither hanging nor spinning, with a message and a failure status.
#
#   display_gone_test.sh TOVIK
set -euo pipefail
tovik=$1
source "$(dirname "$0")/session-lib.sh"

for signal in KILL TERM; do
    start_xvfb
    start_keypad "$tovik"
    kill -s "$signal" "$xvfb_pid"
    start=$(date +%s%N)
    if ! within "$tovik_patience" ended "$keypad_pid"; then
        cpu=$(awk '{print $14 + $15}' "/proc/$keypad_pid/stat")
        fail "SIG$signal to the X server: the keypad still runs after $tovik_patience s ($cpu ticks of CPU)"
    fi
    elapsed_ms=$((($(date +%s%N) - start) / 1000000))
    wait_ended "$keypad_pid" "the keypad"
    [ "$ended_status" -ne 0 ] || fail "SIG$signal to the X server: the keypad ended with status 0"
    [ -s "$work/keypad.stderr" ] || fail "SIG$signal to the X server: the keypad ended without a word"
    grep -q '^tovik: ' "$work/keypad.stderr" ||
        fail "SIG$signal to the X server: the message is not the keypad's own: $(head -n 1 "$work/keypad.stderr")"
    echo "ok: SIG$signal to the X server: the keypad ended after $elapsed_ms ms, status" \
         "$ended_status: $(head -n 1 "$work/keypad.stderr")"
    wait "$xvfb_pid" 2>/dev/null || true
done
