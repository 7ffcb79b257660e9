#!/usr/bin/env bash
# Starting fails plainly: with no display, with a display that cannot be opened, on a display
# without XTest or without RENDER, with too few file descriptors or too little memory for its
# font, the keypad says what failed on stderr and exits non-zero, showing no window and (under
# the sanitizers) leaking nothing.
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
    grep -qF "$message" "$work/stderr" || { cat "$work/stderr" >&2; fail "$*: no message \"$message\""; }
    ! grep -qE 'ERROR: (LeakSanitizer|AddressSanitizer)' "$work/stderr" ||
        { cat "$work/stderr" >&2; fail "$* failed with a sanitizer's finding"; }
    echo "ok: $(grep -m 1 "^tovik:" "$work/stderr") (exit status $status)"
}

refuses "DISPLAY is not set" env -u DISPLAY "$tovik"

# A display number nobody serves.
n=990
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
refuses "cannot open the X display \":$n\"" env DISPLAY=":$n" "$tovik"

# start_xvfb ARGS...: a display of its own; sets DISPLAY.
start_xvfb() {
    rm -f "$work/display"
    Xvfb -displayfd 3 "$@" -noreset -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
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
}
no_window() { [ -z "$(xdotool search --name '^Tovik$' 2>/dev/null)" ] || fail "a window was left behind"; }

start_xvfb -extension XTEST
! xdpyinfo -queryExtensions | grep -q XTEST || fail "XTest still there"
refuses "XTest" "$tovik"
no_window

start_xvfb -extension RENDER
! xdpyinfo -queryExtensions | grep -q RENDER || fail "RENDER still there"
refuses "RENDER" "$tovik"
no_window

# Fonts are installed, but cannot be read: the message says why, not that there are none.
# The sanitizers' own runtime needs descriptors and terabytes of address space, so these run
# only without them.
if ! ldd "$tovik" | grep -q libasan; then
    start_xvfb
    # Only the standard three open: the X connection and the end signals take the other two.
    # shellcheck disable=SC2016
    refuses "Too many open files" bash -c 'for fd in $(ls /proc/$$/fd); do
        [ "$fd" -le 2 ] || eval "exec $fd>&-" 2>/dev/null; done; ulimit -n 5 && exec "$0"' "$tovik"
    refuses "memory" bash -c 'ulimit -v 40000 && exec "$0"' "$tovik"
    no_window
fi
