# Sourced by the reliability tests, which run inside tests/e2e/harness/x-session.sh: starts the
# receiver and the keypad, waits for what they show, and stops whatever it started, by pid.
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to $2 tenths of a second for the command $3... to succeed.
wait_until() {
    local what=$1 tenths=$2
    shift 2
    for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
    fail "$what: not within $((tenths / 10)) s"
}

screen_size() { xdpyinfo | awk '/dimensions:/ {print $2; exit}'; }

# A receiver covering the whole screen, so that every click beside the keypad lands on it and
# never on the bare root (which would take the focus under openbox).
start_receiver() {  # RECEIVER
    "$1" --geometry "$(screen_size)+0+0" >"$work/receiver.log" &
    receiver_pid=$!
    pids+=("$receiver_pid")
    wait_until "the receiver is ready" 300 grep -qs "^ready " "$work/receiver.log"
}

keypad_window_of() {  # PID: the visible keypad window that process shows
    local w
    for w in $(xdotool search --onlyvisible --name '^Tovik$' 2>/dev/null); do
        [ "$(xdotool getwindowpid "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
    done
    return 1
}

# Starts the keypad (any further arguments go before it, e.g. env or valgrind) and waits for
# its window; keypad_pid and keypad_window name them, $work/keypad.stderr holds its messages.
start_keypad() {  # TOVIK [WRAPPER...]
    local tovik=$1
    shift
    "$@" "$tovik" 2>"$work/keypad.stderr" &
    keypad_pid=$!
    pids+=("$keypad_pid")
    keypad_window=
    for _ in $(seq 300); do
        keypad_window=$(keypad_window_of "$keypad_pid") && break
        kill -0 "$keypad_pid" 2>/dev/null ||
            { cat "$work/keypad.stderr" >&2; fail "the keypad ended at start"; }
        sleep 0.1
    done
    [ -n "$keypad_window" ] || fail "no keypad window within 30 s"
}

# Waits for a process started here to end and gives its exit status in $ended_status.
wait_ended() {  # PID WHAT
    for _ in $(seq 300); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    ! kill -0 "$1" 2>/dev/null || fail "$2: still running after 30 s"
    ended_status=0
    wait "$1" || ended_status=$?
}
