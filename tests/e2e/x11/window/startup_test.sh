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
# shellcheck source=tests/e2e/harness/waits.sh
source "$(dirname "$0")/../../harness/waits.sh"
# shellcheck source=tests/e2e/harness/xvfb.sh
source "$(dirname "$0")/../../harness/xvfb.sh"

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

no_window() { [ -z "$(xdotool search --name '^Tovik$' 2>/dev/null)" ] || fail "a window was left behind"; }

xvfb_start -extension XTEST
! grep -q XTEST <<<"$(xdpyinfo -queryExtensions)" || fail "XTest still there"
refuses "XTest" "$tovik"
no_window

xvfb_start -extension RENDER
! grep -q RENDER <<<"$(xdpyinfo -queryExtensions)" || fail "RENDER still there"
refuses "RENDER" "$tovik"
no_window

# Fonts are installed, but cannot be read: the message says why, not that there are none.
# The sanitizers' own runtime needs descriptors and terabytes of address space, so these run
# only without them.
# Read whole before grep: a grep -q that stops early leaves its writer a SIGPIPE, which
# pipefail would count as no match.
if ! grep -q libasan <<<"$(ldd "$tovik")"; then
    xvfb_start
    # Only the standard three open: the X connection and the end signals take the other two.
    # shellcheck disable=SC2016
    refuses "Too many open files" bash -c 'for fd in $(ls /proc/$$/fd); do
        [ "$fd" -le 2 ] || eval "exec $fd>&-" 2>/dev/null; done; ulimit -n 5 && exec "$0"' "$tovik"
    refuses "memory" bash -c 'ulimit -v 40000 && exec "$0"' "$tovik"
    no_window
fi
