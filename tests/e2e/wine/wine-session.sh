# shellcheck shell=bash
# Helpers for a test that shows Windows programs under Wine: source it in a script that runs
# inside an x-session with the test's WINEPREFIX. Everything started here is stopped by
# tovik_wine_stop, which the script runs on exit (trap).
#
#   tovik_wine_begin              end what the prefix still runs, prepare fonts and NumLock
#   tovik_start_receiver EXE LOG  start the receiver, wait until it holds the X and Wine focus
#   tovik_sync_lock_states LOG    let Wine see one real X key event, so NumLock is on in Wine
#   tovik_wait_for_line FILE ERE [FIRST]
#                                 wait (bounded) until FILE has a line matching ERE, at line
#                                 FIRST (counted from 1) or later
#   tovik_wine_stop               end the programs started here, by pid, then the prefix

tovik_wine_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly tovik_wine_dir
# shellcheck source=../harness/patience.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness/patience.sh"
readonly tovik_wait_seconds=$tovik_patience
tovik_wine_pids=()
tovik_receiver_window=

tovik_wine_stop() {
    local pid
    for pid in "${tovik_wine_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${tovik_wine_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    tovik_wine_pids=()
    # Ends the prefix's own servers (explorer, services), which hold this session's display.
    wineserver -k 2>/dev/null || true
    wineserver -w
}

# A Windows path for a file of the test (Wine maps / to drive Z:).
tovik_windows_path() { winepath -w "$1"; }

tovik_wait_for_line() {
    local file=$1 pattern=$2 first=${3:-1} deadline=$((SECONDS + tovik_wait_seconds))
    until tail -n "+$first" "$file" 2>/dev/null | grep -qE "$pattern"; do
        if [ $SECONDS -ge $deadline ]; then
            echo "no line matching '$pattern' in $file after ${tovik_wait_seconds} s" >&2
            return 1
        fi
        sleep 0.05
    done
}

# Waits until the X focus is on the window named exactly "$1"; sets tovik_receiver_window.
# While the window is there without the focus, the window manager is asked each second to
# activate it: Wine may hold it as its foreground window while a focus request of its own was
# overtaken.
tovik_wait_for_x_focus() {
    local name=$1 window focus deadline=$((SECONDS + tovik_wait_seconds)) asked=$SECONDS
    while :; do
        window=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1 || true)
        focus=$(xdotool getwindowfocus 2>/dev/null || true)
        if [ -n "$window" ] && [ "$window" = "$focus" ]; then
            # shellcheck disable=SC2034  # the caller's
            tovik_receiver_window=$window
            return 0
        fi
        if [ -n "$window" ] && [ $SECONDS -gt $asked ]; then
            xdotool windowactivate "$window" 2>/dev/null || true
            asked=$SECONDS
        fi
        if [ $SECONDS -ge $deadline ]; then
            echo "window '$name' (${window:-not found}) does not hold the X focus (${focus:-none})" \
                "after ${tovik_wait_seconds} s" >&2
            return 1
        fi
        sleep 0.05
    done
}

tovik_wine_begin() {
    # A server left by an earlier test holds that test's (gone) display: start afresh.
    wineserver -k 2>/dev/null || true
    wineserver -w
    "$tovik_wine_dir/wine-display-setup.sh"
}

tovik_start_receiver() {
    local receiver=$1 log=$2 pid
    rm -f "$log"
    wine "$receiver" "$(tovik_windows_path "$log")" >"$log.out" 2>&1 &
    pid=$!
    tovik_wine_pids+=("$pid")
    if ! tovik_wait_for_line "$log" '^ready ' || ! tovik_wait_for_x_focus "Tovik receiver"; then
        echo "the receiver did not get ready:" >&2
        cat "$log" "$log.out" >&2 2>/dev/null || true
        return 1
    fi
}

tovik_sync_lock_states() {
    local log=$1 lines
    lines=$(wc -l <"$log")
    # A real (XTest) key event to the focused receiver; its key-up reaching the receiver shows
    # that Wine has seen it.
    xdotool key shift
    tovik_wait_for_line "$log" '^WM_KEYUP vk=10$' $((lines + 1))
}
