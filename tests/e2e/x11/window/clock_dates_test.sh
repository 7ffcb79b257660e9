#!/usr/bin/env bash
# The clock at dates far from today, the system clock set there (libfaketime, the same offset
# for the keypad and the probe): before 1901 ends, before 1970, and after 2262, where
# nanoseconds since 1970 no longer fit in 64 bits. At each, the signature shows for the first
# five ticks, one a second: the sixth comes 5-6 s after the loop began, which is before the
# keypad is first seen ready (8 s from then allows for a busy machine; ticks two seconds apart
# take 10-12). Then the clock shows the wall clock's second at four instants, one a second
# (ticks two seconds apart would show every other second one behind).
#
#   clock_dates_test.sh TOVIK RECEIVER PROBE
TOVIK=$1 RECEIVER=$2 PROBE=$3
# shellcheck source=tests/e2e/x11/window/lib.sh
. "$(dirname "$0")/lib.sh"

libfaketime=$(find /usr/lib -name libfaketime.so.1 -print -quit)
[ -n "$libfaketime" ] || fail "libfaketime is not installed (Debian: faketime)"
# Under AddressSanitizer its runtime must come first.
preload=$(ldd "$TOVIK" | awk '/libasan/ {printf "%s:", $3}')$libfaketime
red='#ff0000'
now() { date +%s%N; }

for date in '1901-06-01 12:00:00' '1960-06-01 12:00:00' '2300-06-01 12:00:00'; do
    offset=$(printf %+d $(($(date -d "$date" +%s) - $(date +%s))))
    keypad_launcher=(env "FAKETIME=$offset" "LD_PRELOAD=$preload")
    start=$(now)
    start_keypad
    ready=$(now)
    while [ "$("$PROBE" text-lines "$window" Label5 "$red")" = 1 ]; do
        [ $(($(now) - start)) -lt $((tovik_patience * 1000000000)) ] ||
            fail "$date: still the signature after ${tovik_patience}s"
        sleep 0.05
    done
    shown=$(($(now) - start))
    [ "$shown" -gt 5000000000 ] || fail "$date: the signature went after ${shown}ns"
    since_ready=$(($(now) - ready))
    [ "$since_ready" -lt 8000000000 ] ||
        fail "$date: the signature stayed ${since_ready}ns after the keypad was ready"
    for instant in 1 2 3 4; do
        behind=$("${keypad_launcher[@]}" "$PROBE" clock "$window") ||
            fail "$date, instant $instant: the clock shows no recent second ($behind)"
        [ "$behind" = 0 ] || fail "$date, instant $instant: the clock is ${behind}s behind"
    done
    echo "ok: $date: the signature for $((shown / 1000000)) ms, then the wall clock's second"
    kill "$tovik_pid"
    wait_end "$tovik_pid"
done
