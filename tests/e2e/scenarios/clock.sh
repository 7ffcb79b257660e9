#!/usr/bin/env bash
# The corner label shows the signature, one line, for the first five ticks; from the sixth
# tick, about six seconds after start, two lines (date above time), changing every second, at
# the wall clock's second.
#
#   clock.sh DRIVER ARGS...   (driver.sh)
# shellcheck source=tests/e2e/scenarios/driver.sh
. "$(dirname "$0")/driver.sh" "$@"

now() { date +%s%N; }

open_receiver
start=$(now)
open_keypad
extra keypad_opened
# Until the clock appears the label must show exactly one line, the signature.
while [ "$(label_lines)" = 1 ]; do
    [ $(($(now) - start)) -lt 20000000000 ] || fail "still the signature after 20s"
    sleep 0.05
done
shown=$(($(now) - start))
[ "$(label_lines)" = 2 ] || fail "the label shows $(label_lines) lines"
# Six ticks on whole seconds: the sixth comes more than five seconds after start.
[ "$shown" -gt 5000000000 ] || fail "the clock replaced the signature after ${shown}ns"
echo "ok: date and time after $((shown / 1000000)) ms"
looks "the clock in red on white, the rest as designed"

for _ in 1 2; do
    before=$(label_digest)
    changed() { [ "$(label_digest)" != "$before" ]; }
    wait_until "$tovik_patience" "the clock to change" changed
    [ "$(label_lines)" = 2 ] || fail "the clock shows $(label_lines) lines"
done
extra clock_changed
echo "ok: the clock changes as the seconds go by"

# The second shown is the wall clock's, read half-way through each of several seconds.
for instant in 1 2 3 4 5; do
    behind=$(clock_behind) || fail "at instant $instant the clock shows no recent second ($behind)"
    [ "$behind" = 0 ] || fail "at instant $instant the clock is ${behind}s behind the wall clock"
done
receiver_kept_focus
echo "ok: the clock shows the wall clock's second at 5 instants"
