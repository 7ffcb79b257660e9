#!/usr/bin/env bash
# The corner label shows the signature, one line, for the first five ticks; from the sixth tick,
# about six seconds after start, two lines (date above time), changing every second. Runs
# inside tests/e2e/harness/sway-session.sh --no-cursor.
#
#   clock_test.sh TOVIK RECEIVER POINTER KEYBOARD PROBE
TOVIK=$1 RECEIVER=$2 POINTER=$3 KEYBOARD=$4 PROBE=$5
# shellcheck source=tests/e2e/wayland/lib.sh
. "$(dirname "$0")/lib.sh"

red='#ff0000'
lines() { shot && "$PROBE" --dpi "$TOVIK_KEYPAD_DPI" text-lines "$work/shot.png" $((keypad_x * SCALE)) $((keypad_y * SCALE)) Label5 "$red"; }
digest() { shot && "$PROBE" --dpi "$TOVIK_KEYPAD_DPI" digest "$work/shot.png" $((keypad_x * SCALE)) $((keypad_y * SCALE)) Label5; }
now() { date +%s%N; }

start_devices
start_receiver
start=$(now)
start_keypad
# Until the clock appears the label must show exactly one line, the signature.
while [ "$(lines)" = 1 ]; do
    [ $(($(now) - start)) -lt 20000000000 ] || fail "still the signature after 20s"
    sleep 0.05
done
shown=$(($(now) - start))
[ "$(lines)" = 2 ] || fail "the label shows $(lines) lines"
# Six ticks on whole seconds: the sixth comes more than five seconds after start.
[ "$shown" -gt 5000000000 ] || fail "the clock replaced the signature after ${shown}ns"
echo "ok: date and time after $((shown / 1000000)) ms"
looks "the clock in red on white, the rest as designed"

for _ in 1 2; do
    before=$(digest)
    changed() { [ "$(digest)" != "$before" ]; }
    wait_until "$tovik_patience" "the clock to change" changed
    [ "$(lines)" = 2 ] || fail "the clock shows $(lines) lines"
done
echo "ok: the clock changes as the seconds go by"
