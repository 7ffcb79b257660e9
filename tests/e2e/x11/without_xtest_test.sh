#!/usr/bin/env bash
# On a display without the XTest extension the keyboard refuses to start, with a clear message.
#
#   without_xtest_test.sh DRIVER
set -euo pipefail
driver=$1
# shellcheck source=tests/e2e/harness/processes.sh
source "$(dirname "$0")/../harness/processes.sh"

Xvfb -displayfd 3 -extension XTEST -noreset -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
pids+=("$xvfb_pid")
for _ in $(seq $((tovik_patience * 10))); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
for _ in $(seq $((tovik_patience * 10))); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
! xdpyinfo -queryExtensions | grep -q XTEST || { echo "FAIL: XTest still there" >&2; exit 1; }

status=0
"$driver" --exit-without-cleanup 2>"$work/stderr" || status=$?
cat "$work/stderr"
[ "$status" -ne 0 ] || { echo "FAIL: the keyboard started without XTest" >&2; exit 1; }
grep -q 'no XTest extension' "$work/stderr" || { echo "FAIL: no clear message" >&2; exit 1; }
echo "ok: refused with exit status $status"
