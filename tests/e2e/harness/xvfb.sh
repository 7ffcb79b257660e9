# shellcheck shell=bash disable=SC2154
# (SC2154: work and tovik_patience are the sourcing script's, processes.sh)
# Sourced by the scripts that run an X server of their own (x-session.sh, the tests of a
# display without an extension, the reliability tests that take the display away): Xvfb on a
# display it picks itself (-displayfd: no race with the servers beside it), with -noreset (lock
# states, layouts and the root's colour outlive the clients that leave), waited for until it
# answers. Needs $work and $pids (processes.sh) and fail and wait_until (waits.sh).

# xvfb_start [XVFB OPTIONS...]: sets xvfb_pid and exports DISPLAY; fails, with Xvfb's log, when
# it does not start.
xvfb_start() {
    # A second server's display must not be read from the first one's answer, which the file
    # still holds until the new server has written it.
    rm -f "$work/display"
    Xvfb -displayfd 3 -noreset -nolisten tcp "$@" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    pids+=("$xvfb_pid")
    wait_until "$tovik_patience" "Xvfb to tell its display" xvfb_told_or_ended
    [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
    DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
    export DISPLAY
    wait_until "$tovik_patience" "the display $DISPLAY to answer" xdpyinfo
}
xvfb_told_or_ended() { [ -s "$work/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; }
