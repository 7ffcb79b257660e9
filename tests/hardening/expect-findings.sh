#!/usr/bin/env bash
# Runs a hardening check on a probe and passes only if the check reports exactly the expected
# missing protections (none: the check must pass).
#
#   expect-findings.sh "NAME..." CHECK [ARGS...]
set -uo pipefail

expected=$(tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort)
shift
output=$("$@" 2>&1)
status=$?
echo "$output"
found=$(sed -n 's/^MISSING: \([^ ]*\) .*/\1/p' <<<"$output" | sort)

if [ "$found" != "$expected" ]; then
    echo "expected missing: [${expected//$'\n'/ }], the check reported: [${found//$'\n'/ }]"
    exit 1
fi
want_status=$([ -z "$expected" ] && echo 0 || echo 1)
if [ "$status" -ne "$want_status" ]; then
    echo "the check exited $status, expected $want_status"
    exit 1
fi
