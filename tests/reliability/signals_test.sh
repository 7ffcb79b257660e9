#!/usr/bin/env bash
# SIGTERM, SIGINT, SIGHUP (its terminal closed) and SIGQUIT end the keypad by that signal, with
# nothing on stderr and every spare keycode it bound given back; SIGPIPE does not end it; after a SIGKILL the keycodes it left bound are reused by the
# next start, which takes no new ones and gives them back at its end: the map is the one before
# the first start.
#
#   signals_test.sh RECEIVER DRIVER TOVIK
set -euo pipefail
receiver=$1 driver=$2 tovik=$3
source "$(dirname "$0")/session-lib.sh"

usable() {  # some clicks of every kind type what they should
    "$driver" soak --count 100 --seed "$1" --log "$work/receiver.log" --window "$keypad_window" \
        --pid "$keypad_pid" >/dev/null
}

# SIGQUIT's own end writes a core dump: none is wanted from this test.
ulimit -c 0
start_receiver "$receiver"
keymap_dump "$work/original.xkb"
[ -z "$(keypad_bindings)" ] || fail "keypad keycodes are bound before the keypad starts"

for signal in TERM INT HUP QUIT; do
    start_keypad "$tovik"
    wait_for_bindings
    usable 1
    kill -s "$signal" "$keypad_pid"
    wait_ended "$keypad_pid" "the keypad after SIG$signal"
    [ "$ended_status" -eq $((128 + $(kill -l "$signal"))) ] ||
        fail "after SIG$signal the keypad ended with status $ended_status"
    [ ! -s "$work/keypad.stderr" ] || { cat "$work/keypad.stderr" >&2; fail "messages after SIG$signal"; }
    keymap_dump "$work/after.xkb"
    cmp -s "$work/original.xkb" "$work/after.xkb" ||
        { diff "$work/original.xkb" "$work/after.xkb" >&2 || true; fail "SIG$signal: keymap not restored"; }
    echo "ok: SIG$signal ended the keypad by the signal and gave its keycodes back"
done

start_keypad "$tovik"
wait_for_bindings
kill -s PIPE "$keypad_pid"
usable 3
kill -0 "$keypad_pid" 2>/dev/null || fail "SIGPIPE ended the keypad"
[ ! -s "$work/keypad.stderr" ] || { cat "$work/keypad.stderr" >&2; fail "messages after SIGPIPE"; }
echo "ok: SIGPIPE left the keypad running and usable"
keypad_bindings >"$work/bound.txt"
kill -s KILL "$keypad_pid"
wait_ended "$keypad_pid" "the keypad after SIGKILL"
[ "$(keypad_bindings)" = "$(cat "$work/bound.txt")" ] || fail "the keycodes vanished with SIGKILL"
keymap_dump "$work/leftover.xkb"

start_keypad "$tovik"
usable 2
[ "$(keypad_bindings)" = "$(cat "$work/bound.txt")" ] ||
    { keypad_bindings >&2; fail "the next start took other keycodes than the leftovers"; }
kill -s TERM "$keypad_pid"
wait_ended "$keypad_pid" "the second keypad after SIGTERM"
keymap_dump "$work/after.xkb"
cmp -s "$work/original.xkb" "$work/after.xkb" ||
    { diff "$work/original.xkb" "$work/after.xkb" >&2 || true; fail "the reusing keypad did not give the killed one's keycodes back"; }
echo "ok: after SIGKILL the next start reused the $(wc -l <"$work/bound.txt") leftover keycodes and gave them back"
