#!/usr/bin/env bash
# Starting fails plainly: with no display, with a display that cannot be opened, and on a
# display without XTest, the keypad says why on stderr and exits non-zero, showing no window.
#
#   startup_test.sh TOVIK
set -euo pipefail
tovik=$1
# shellcheck source=tests/e2e/harness/processes.sh
source "$(dirname "$0")/../../harness/processes.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

# refuses MESSAGE COMMAND...: the command fails, and says MESSAGE.
refuses() {
    local message=$1 status=0
    shift
    timeout "$tovik_patience" "$@" 2>"$work/stderr" || status=$?
    if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then fail "$* exited with $status"; fi
    grep -qF "$message" "$work/stderr" || { cat "$work/stderr" >&2; fail "no message \"$message\""; }
    echo "ok: $(cat "$work/stderr") (exit status $status)"
}

refuses "DISPLAY is not set" env -u DISPLAY "$tovik"

# A display number nobody serves.
n=990
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
refuses "cannot open the X display \":$n\"" env DISPLAY=":$n" "$tovik"

Xvfb -displayfd 3 -extension XTEST -noreset -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
pids+=("$xvfb_pid")
for _ in $(seq $((tovik_patience * 10))); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
    sleep 0.1
done
DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export DISPLAY
for _ in $(seq $((tovik_patience * 10))); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
! xdpyinfo -queryExtensions | grep -q XTEST || fail "XTest still there"
refuses "XTest" "$tovik"
[ -z "$(xdotool search --name '^Tovik$' 2>/dev/null)" ] || fail "a window was left behind"
