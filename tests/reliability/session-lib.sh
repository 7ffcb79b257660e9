# shellcheck shell=bash
# Sourced by the reliability tests, which run inside tests/e2e/harness/x-session.sh: starts the
# receiver and the keypad, waits for what they show, and stops whatever it started, by pid.
# shellcheck source=tests/e2e/harness/processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness/processes.sh"
# shellcheck source=tests/e2e/harness/keypad-ready.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness/keypad-ready.sh"
# shellcheck source=tests/e2e/harness/openbox-answers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness/openbox-answers.sh"
# shellcheck source=tests/e2e/harness/waits.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness/waits.sh"
# shellcheck source=tests/e2e/harness/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness/xvfb.sh"
# A command that fails outside a check still says where, rather than ending the test silently.
set -E
trap 'echo "FAIL: $(basename "$0") line $LINENO: \"$BASH_COMMAND\" failed" >&2' ERR

# (Readers here take all their input: one that stops early would end the writer by SIGPIPE,
# which pipefail turns into a failure.)
screen_size() { xdpyinfo | awk '/dimensions:/ && !size {size = $2} END {print size}'; }

# A receiver covering the whole screen, so that every click beside the keypad lands on it and
# never on the bare root (which would take the focus under openbox).
start_receiver() {  # RECEIVER
    "$1" --geometry "$(screen_size)+0+0" >"$work/receiver.log" &
    receiver_pid=$!
    pids+=("$receiver_pid")
    wait_until "$tovik_patience" "the receiver is ready" grep -qs "^ready " "$work/receiver.log"
}

keypad_window_of() {  # PID: the visible keypad window that process shows
    local w
    for w in $(xdotool search --onlyvisible --name '^Tovik$' 2>/dev/null); do
        [ "$(xdotool getwindowpid "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
    done
    return 1
}

# Starts the keypad (any further arguments go before it, e.g. env or valgrind) and waits until
# its window is ready for input; keypad_pid and keypad_window name them, $work/keypad.stderr
# holds its messages.
start_keypad() {  # TOVIK [WRAPPER...]
    local tovik=$1
    shift
    "$@" "$tovik" 2>"$work/keypad.stderr" &
    keypad_pid=$!
    pids+=("$keypad_pid")
    keypad_window=
    for _ in $(seq $((tovik_patience * 10))); do
        keypad_window=$(keypad_window_of "$keypad_pid") && break
        kill -0 "$keypad_pid" 2>/dev/null ||
            { cat "$work/keypad.stderr" >&2; fail "the keypad ended at start"; }
        sleep 0.1
    done
    [ -n "$keypad_window" ] || fail "no keypad window within $tovik_patience s"
    keypad_wait_ready_x11 "$keypad_window" || fail "the keypad never became ready for input"
}

# Waits for a process started here to end and gives its exit status in $ended_status.
# shellcheck disable=SC2034  # ended_status: the caller's
wait_ended() {  # PID WHAT
    within "$tovik_patience" ended "$1" || fail "$2: still running after $tovik_patience s"
    ended_status=0
    wait "$1" || ended_status=$?
}

# The spare keycodes the keypad binds for the keypad digits: one level each.
keypad_bindings() { xmodmap -pke | grep -E '^keycode +[0-9]+ = KP_[0-9] NoSymbol KP_[0-9]$' || true; }

# The whole keyboard map, to compare before and after.
keymap_dump() { xkbcomp -xkb "$DISPLAY" "$1" 2>/dev/null; }

wait_for_bindings() {  # waits until all ten keypad digits have a keycode of their own
    wait_until "$tovik_patience" "ten keypad keycodes bound" eval '[ "$(keypad_bindings | wc -l)" -eq 10 ]'
}

# A window manager is up once the root names a live check window.
wm_running() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}

# An openbox of the test's own, so the test may kill it; openbox_pid names it.
start_openbox() {
    openbox >>"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    pids+=("$openbox_pid")
    wait_until "$tovik_patience" "openbox is up" wm_running
    openbox_wait_answering "$tovik_patience" || fail "openbox did not answer within $tovik_patience s"
}

managed() {  # WINDOW (decimal, as xdotool gives it): in the window manager's client list
    local clients
    clients=$(xprop -root _NET_CLIENT_LIST 2>/dev/null) || return 1
    grep -qiw "$(printf '0x%x' "$1")" <<<"$clients"
}

receiver_window() { sed -n 's/^ready window=//p' "$work/receiver.log"; }

window_origin() {  # WINDOW: "X Y" of its top-left corner on the screen
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                             END {print x, y}'
}

# An X server of the test's own (for tests that take it away or start it without XTest), at
# 96 dpi like x-session.sh; xvfb_pid names it and DISPLAY points at it.
start_xvfb() {  # [XVFB OPTIONS...]
    xvfb_start -dpi 96 -screen 0 1024x768x24 "$@"
}
