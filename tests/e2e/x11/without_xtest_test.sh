#!/usr/bin/env bash
# On a display without the XTest extension the keyboard refuses to start, with a clear message.
#
#   without_xtest_test.sh DRIVER
set -euo pipefail
driver=$1
# shellcheck source=tests/e2e/harness/processes.sh
source "$(dirname "$0")/../harness/processes.sh"
# shellcheck source=tests/e2e/harness/waits.sh
source "$(dirname "$0")/../harness/waits.sh"
# shellcheck source=tests/e2e/harness/xvfb.sh
source "$(dirname "$0")/../harness/xvfb.sh"

xvfb_start -extension XTEST
! grep -q XTEST <<<"$(xdpyinfo -queryExtensions)" || fail "XTest still there"

status=0
"$driver" --exit-without-cleanup 2>"$work/stderr" || status=$?
cat "$work/stderr"
[ "$status" -ne 0 ] || fail "the keyboard started without XTest"
grep -q 'no XTest extension' "$work/stderr" || fail "no clear message"
echo "ok: refused with exit status $status"
