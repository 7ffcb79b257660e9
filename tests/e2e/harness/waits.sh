# shellcheck shell=bash
# Sourced by the end-to-end and reliability tests: failing with a reason, and the bounded wait
# every test makes for what it needs (its bound $tovik_patience, patience.sh, unless told).
# shellcheck source=tests/e2e/harness/patience.sh
source "$(dirname "${BASH_SOURCE[0]}")/patience.sh"

# fail MESSAGE...: ends the test, saying why, with what the test kept in its scratch folder
# $work of the programs it ran: the keypad's stderr (tovik.stderr), the receiver's last lines
# (receiver.log) and its stderr (receiver.err).
fail() {
    echo "FAIL: $*" >&2
    [ ! -s "${work:-}/tovik.stderr" ] || { echo "--- tovik's stderr:" >&2; cat "$work/tovik.stderr" >&2; }
    [ ! -s "${work:-}/receiver.log" ] || { echo "--- the receiver's last lines:" >&2; tail -n 20 "$work/receiver.log" >&2; }
    [ ! -s "${work:-}/receiver.err" ] || { echo "--- the receiver's stderr:" >&2; cat "$work/receiver.err" >&2; }
    exit 1
}

# within SECONDS COMMAND...: runs COMMAND until it succeeds; returns 1 once SECONDS have passed.
within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# ended PID: whether that process has ended (a zombie until waited for).
ended() { [ ! -e "/proc/$1" ] || [ "$(cut -d' ' -f3 "/proc/$1/stat")" = Z ]; }

# wait_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds; fails naming WHAT once
# SECONDS have passed.
wait_until() {
    within "$1" "${@:3}" || fail "waited ${1}s for $2"
}
