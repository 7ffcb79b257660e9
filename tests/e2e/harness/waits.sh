# shellcheck shell=bash
# Sourced by the end-to-end and reliability tests: failing with a reason, and the bounded wait
# every test makes for what it needs (its bound $tovik_patience, patience.sh, unless told).
# shellcheck source=tests/e2e/harness/patience.sh
source "$(dirname "${BASH_SOURCE[0]}")/patience.sh"

# fail MESSAGE...: ends the test, saying why, with the keypad's stderr where the test kept it
# in $work/tovik.stderr.
fail() {
    echo "FAIL: $*" >&2
    [ ! -s "${work:-}/tovik.stderr" ] || { echo "--- tovik's stderr:" >&2; cat "$work/tovik.stderr" >&2; }
    exit 1
}

# wait_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds; fails naming WHAT once
# SECONDS have passed.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || fail "waited ${seconds}s for $what"
        sleep 0.05
    done
}
