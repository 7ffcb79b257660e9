# shellcheck shell=bash
# Shared by the keypad window's end-to-end tests: starting the keypad and the receiver,
# waiting for what they show or log (always with a bound), clicking in the keypad's client
# coordinates. Sourced by tests that run inside tests/e2e/harness/x-session.sh; they set
# TOVIK, RECEIVER and PROBE first.
set -euo pipefail

# shellcheck source=tests/e2e/harness/processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../harness/processes.sh"
# shellcheck source=tests/e2e/harness/keypad-ready.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../harness/keypad-ready.sh"
# shellcheck source=tests/e2e/harness/waits.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../harness/waits.sh"
# shellcheck source=tests/e2e/harness/keypad-states.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../harness/keypad-states.sh"

keypad_window() { xdotool search --onlyvisible --name '^Tovik$' 2>/dev/null | head -n 1; }
has_keypad_window() { [ -n "$(keypad_window)" ]; }

# What the keypad is started with, before its own path (env with settings, for example).
keypad_launcher=()

# start_keypad [LOOK OPTIONS...]: starts the keypad and waits until its window is ready for
# input and painted as designed (window_probe look).
start_keypad() {
    # Away from where the keypad opens, so that no key starts under the mouse.
    xdotool mousemove 0 0
    "${keypad_launcher[@]}" "$TOVIK" 2>"$work/tovik.stderr" &
    tovik_pid=$!
    pids+=("$tovik_pid")
    wait_until "$tovik_patience" "the keypad window" has_keypad_window
    window=$(keypad_window)
    keypad_wait_ready_x11 "$window" || fail "the keypad never became ready for input"
    looks "the keypad painted as designed" "$@"
}

# looks WHAT [LOOK OPTIONS...]: waits until the screen shows the keypad so.
looks() {
    local what=$1
    shift
    local deadline=$((SECONDS + tovik_patience))
    until "$PROBE" look "$window" "$@" >"$work/look" 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || { cat "$work/look" >&2; fail "waited ${tovik_patience}s for $what"; }
        sleep 0.05
    done
}

# The receiver's window id, from its ready line.
receiver_window() { sed -n 's/^ready window=//p' "$work/$1.log"; }

# start_receiver NAME GEOMETRY [RECEIVER OPTIONS...]: a focused receiver logging to
# $work/NAME.log.
start_receiver() {
    "$RECEIVER" --name "$1" --geometry "$2" "${@:3}" >"$work/$1.log" &
    pids+=($!)
    wait_until "$tovik_patience" "the receiver $1" grep -q '^ready' "$work/$1.log"
}

# What the receiver's key presses typed, as one string.
typed() { sed -n 's/^KeyPress .* text="\(.*\)"$/\1/p' "$work/$1.log" | tr -d '\n'; }
typed_is() { [ "$(typed "$1")" = "$2" ]; }
wait_typed() { wait_until "$tovik_patience" "\"$2\" typed into $1 (got \"$(typed "$1")\")" typed_is "$1" "$2"; }

# focus_kept NAME [FROM_LINE]: fails on a focus lost by the receiver once it was ready (and
# from that line of its log on): window-manager grabs during a move are not. (Before it is
# ready the receiver may still be asking for the focus.)
focus_kept() {
    awk -v from="${2:-1}" '/^ready/ { ready = 1 }
        ready && NR >= from && /^FocusOut mode=Normal/ { lost = 1 } END { exit lost }' \
        "$work/$1.log" ||
        fail "$1 lost the keyboard focus: $(grep '^Focus\|^ready' "$work/$1.log" | tr '\n' ' ')"
}
log_lines() { wc -l <"$work/$1.log"; }

# The receiver holds the keyboard focus now.
holds_focus() { [ "$(xdotool getwindowfocus)" = "$(($(receiver_window "$1")))" ]; }

# hover X Y: the pointer to a client point.
hover() {
    # shellcheck disable=SC2046
    xdotool mousemove $(to_screen "$1" "$2")
}

position() { xdotool getwindowgeometry --shell "$window" | sed -n 's/^[XY]=//p' | tr '\n' ' ' | sed 's/ $//'; }
position_is() { [ "$(position)" = "$1" ]; }

# to_screen X Y: a client point of the keypad on the screen.
to_screen() {
    local at
    read -r -a at <<<"$(position)"
    echo "$((at[0] + $1)) $((at[1] + $2))"
}

# click BUTTON X Y: a click at a client point.
click() {
    # shellcheck disable=SC2046
    xdotool mousemove $(to_screen "$2" "$3") click "$1"
}

# A client point of the design: centre NAME, bare NAME, see-through (window_probe).
point() { "$PROBE" "$@"; }
