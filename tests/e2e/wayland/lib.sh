# shellcheck shell=bash
# Shared by the Wayland program's end-to-end tests, which run inside
# tests/e2e/harness/sway-session.sh --no-cursor: the test's own pointer and keyboard (made
# before anything else: a client binds wl_pointer and wl_keyboard only once the seat has them),
# the receiver below the keypad, the keypad itself, screenshots and clicks in the keypad's
# client pixels, every wait bounded. Tests set TOVIK, RECEIVER, POINTER, KEYBOARD and PROBE
# first, and SCALE to the output's scale where it is not 1.
set -euo pipefail

# shellcheck source=tests/e2e/harness/processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness/processes.sh"
# shellcheck source=tests/e2e/harness/keypad-ready.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness/keypad-ready.sh"
# shellcheck source=tests/e2e/harness/waits.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness/waits.sh"
# shellcheck source=tests/e2e/harness/keypad-states.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness/keypad-states.sh"
# shellcheck source=tests/e2e/harness/typed-log.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness/typed-log.sh"

SCALE=${SCALE:-1}
pointer_options=()  # the test's pointer's options (tovik_wayland_pointer --layout)
export TOVIK_KEYPAD_DPI=$((96 * SCALE))
below='#3366cc'  # the receiver's colour: what the keypad's see-through pixels show

lines_in() { wc -l <"$1"; }
more_lines_than() { [ "$(lines_in "$1")" -gt "$2" ]; }

# The test's devices, each fed on a fifo; their answers in $work/NAME.out.
start_device() {  # NAME PROGRAM [ARGS...]: sets NAME_fd
    mkfifo "$work/$1.in"
    "${@:2}" <"$work/$1.in" >"$work/$1.out" 2>&1 &
    pids+=($!)
    local fd
    exec {fd}>"$work/$1.in"
    printf -v "${1}_fd" %s "$fd"
    wait_until "$tovik_patience" "the test's $1" grep -q '^ready' "$work/$1.out"
}

# device_send NAME COMMAND...: one command, waiting until the compositor has taken it.
device_send() {
    local name=$1 fd_name="${1}_fd"
    shift
    local before
    before=$(lines_in "$work/$name.out")
    echo "$*" >&"${!fd_name}"
    wait_until "$tovik_patience" "the test's $name to do \"$*\"" more_lines_than "$work/$name.out" "$before"
    [ "$(tail -n 1 "$work/$name.out")" = "done $*" ] ||
        fail "the test's $name answered \"$(tail -n 1 "$work/$name.out")\" to \"$*\""
}
pointer() { device_send pointer "$@"; }
keyboard() { device_send keyboard "$@"; }

# The pointer and keyboard first, the pointer parked in the bottom left corner, away from where
# the keypad opens; the output's size in logical pixels in output_width, output_height.
start_devices() {
    start_device pointer "$POINTER" "${pointer_options[@]}"
    start_device keyboard "$KEYBOARD"
    read -r output_width output_height <<<"$(sed -n 's/^ready width=\([0-9]*\) height=\([0-9]*\)$/\1 \2/p' "$work/pointer.out")"
    pointer move 0 $((output_height - 1))
}

receiver_size() { sed -n 's/^Size width=\([0-9]*\) height=\([0-9]*\)$/\1x\2/p' "$work/receiver.log" | tail -n 1; }
receiver_fills_output() { [ "$(receiver_size)" = "${output_width}x${output_height}" ]; }

# Ready once shown with the keyboard focus, which sway gives a new window; asked for again
# (swaymsg focus) while it is not there, should anything else have taken it meanwhile.
receiver_focused() {
    grep -q '^ready' "$work/receiver.log" && return 0
    swaymsg '[app_id=tovik-receiver] focus' >/dev/null 2>&1 || true
    return 1
}

# The receiver, focused, borderless, filling the output below the keypad.
start_receiver() {
    "$RECEIVER" --colour "$below" >"$work/receiver.log" &
    pids+=($!)
    wait_until "$tovik_patience" "the receiver to be ready" receiver_focused
    swaymsg '[app_id=tovik-receiver] border none' >/dev/null
    wait_until "$tovik_patience" "the receiver to fill the output (now $(receiver_size))" receiver_fills_output
}

# Where the keypad opens, in logical pixels: at the right edge, 2000 twips down at 96 dpi.
design96() { "$TOVIK_DESIGN_PIXELS" 96 | awk '$1 == "window" { print $2, $3 }'; }
# shellcheck disable=SC2034  # keypad_height: the tests'
read -r keypad_width keypad_height <<<"$(design96)"
keypad_top=$((2000 * 96 / 1440))

# start_keypad: the keypad, ready for input where it opens; keypad_x, keypad_y hold its corner
# in logical pixels. The receiver's log from here on must show no focus lost.
start_keypad() {
    "$TOVIK" 2>"$work/tovik.stderr" &
    tovik_pid=$!
    pids+=("$tovik_pid")
    keypad_x=$((output_width - keypad_width))
    keypad_y=$keypad_top
    keypad_wait_ready_wayland $((keypad_x * SCALE)) $((keypad_y * SCALE)) ||
        fail "the keypad was never shown ready for input"
    focus_from=$(lines_in "$work/receiver.log")
    looks "the keypad as designed"
}

shot() { grim -l 0 "$work/shot.png"; }

# looks WHAT [LOOK OPTIONS...]: waits until a screenshot shows the keypad so, at its place.
looks() {
    local what=$1
    shift
    local deadline=$((SECONDS + tovik_patience))
    until shot && "$PROBE" --dpi "$TOVIK_KEYPAD_DPI" look "$work/shot.png" $((keypad_x * SCALE)) \
        $((keypad_y * SCALE)) "$below" "$@" >"$work/look" 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || { head -n 20 "$work/look" >&2; fail "waited ${tovik_patience}s for $what"; }
        sleep 0.05
    done
}

# Fails unless everything a new screenshot shows painted lies exactly within the design's
# controls at the keypad's place: nothing painted beyond them, nothing left where it was.
painted_where_designed() {
    local expected painted
    shot
    expected=$("$TOVIK_DESIGN_PIXELS" "$TOVIK_KEYPAD_DPI" | awk -v x=$((keypad_x * SCALE)) -v y=$((keypad_y * SCALE)) '
        NF == 7 { if (n++ == 0 || $4 < l) l = $4; if (n == 1 || $5 < t) t = $5; if ($6 > r) r = $6; if ($7 > b) b = $7 }
        END { print l + x, t + y, r + x, b + y }')
    painted=$("$PROBE" painted "$work/shot.png" "$below") || fail "nothing of the keypad in the screenshot"
    [ "$painted" = "$expected" ] || fail "painted within $painted (left top right bottom), not $expected"
}

# A client point of the design at 96 dpi: centre NAME, bare NAME, see-through, rect NAME.
point() { "$PROBE" "$@"; }

# to_output X Y: a client point of the keypad on the output.
to_output() { echo "$((keypad_x + $1)) $((keypad_y + $2))"; }
hover() {
    # shellcheck disable=SC2046
    pointer move $(to_output "$1" "$2")
}
# click BUTTON X Y: a click at a client point.
click() {
    hover "$2" "$3"
    pointer click "$1"
}

# No focus lost by the receiver since the keypad was ready.
focus_kept() {
    ! tail -n "+$((focus_from + 1))" "$work/receiver.log" | grep -q '^FocusOut' ||
        fail "the receiver lost the keyboard focus after the keypad started"
}
