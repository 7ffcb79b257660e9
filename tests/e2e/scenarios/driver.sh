# shellcheck shell=bash
# Sourced first by every scenario: the driver named by the scenario's first argument
# (drivers/x11.sh, drivers/wayland.sh, drivers/wine.sh), given the rest, carries out the
# scenario's steps with its backend's tools. Every driver provides:
#
#   open_receiver                 a focused receiver beside the keypad, logging what it gets
#   open_receiver_below           the receiver under the keypad instead, whose presses count
#   open_keypad                   the keypad started, ready for input and painted as designed;
#                                 its process in keypad_pid
#   point centre|bare NAME[:INDEX]  a client point of the design, "X Y" (a POINT below, one
#                                 word); point rect NAME, point see-through and point hit X Y
#                                 where the backend has them
#   to_screen X Y                 a client point of the keypad on the screen (the output)
#   pointer_to POINT              the pointer to a client point
#   click_at BUTTON POINT         a click (left or right) at a client point
#   press_at BUTTON POINT, release_at BUTTON POINT
#   tap_at POINT                  press and release of the left button with no time between
#                                 (X11, Wayland: see_through.sh and drag.sh's tap)
#   drag_keypad POINT STEPS DX DY a left drag from a client point in STEPS steps of DX,DY
#                                 that must move the window (waiting for a window manager to
#                                 take the move over where one does)
#   drag_pointer POINT STEPS DX DY  the same drag, for one that must move nothing
#   keypad_place                  "X Y": where the keypad stands on the screen
#   keypad_at X Y WHAT [LOOK OPTIONS...]
#                                 waits until the keypad stands at X Y and looks so
#   lit_looks KEY...              the look options of these keys lit under the pointer (lit,
#                                 ../harness/keypad-states.sh), as words in $lit_looks
#   looks WHAT [--back NAME[:INDEX]=#rrggbb]... [--ink NAME[:INDEX]=#rrggbb]...
#                                 waits until the screen shows the keypad as designed, but
#                                 for these colours
#   typed_mark                    a mark in the receiver's log: what comes after it is new
#   wait_keys MARK TEXT KEY...    waits until the receiver got exactly these keys (TEXT their
#                                 text) after MARK
#   receiver_kept_focus           fails if the receiver lost the focus since the keypad started
#   receiver_holds_focus          waits until the receiver holds the focus (once the keypad ended)
#   receiver_presses, receiver_pressed_at
#                                 clicks the receiver below got; where the last one was, on
#                                 the screen
#   keypad_gone                   fails unless the keypad's window is gone from the screen
#   label_lines, label_digest     lines of red text in the corner label; a hash of its pixels
#   clock_behind                  the seconds the corner label's time is behind the wall clock
#                                 (0 the second it is); "none" and status 1 when it shows no
#                                 recent second
#   close_endings                 the ways the keypad is ended: close-key, and signals (INT TERM)
#                                 where the backend keeps its exit status for them
#   quick_clicks                  the quick clicks a panel's background is tried with (click,
#                                 tap: see drag.sh)
#
# A backend that checks something more at a step defines extra_NAME for the scenario's
# `extra NAME` there.
set -euo pipefail

scenario_driver=${1:?names the driver: x11, wayland or wine}
shift
# shellcheck source=/dev/null
. "$(dirname "${BASH_SOURCE[0]}")/drivers/$scenario_driver.sh" "$@"
# shellcheck source=tests/e2e/harness/keypad-states.sh
. "$(dirname "${BASH_SOURCE[0]}")/../harness/keypad-states.sh"

# extra NAME: the driver's own check at this step, where it has one.
extra() { ! declare -F "extra_$1" >/dev/null || "extra_$1"; }

lit_looks() {
    local key words
    lit_looks=()
    for key in "$@"; do
        read -ra words <<<"$(lit "$key")"
        lit_looks+=("${words[@]}")
    done
}
# on_screen POINT: where a client point ("X Y") lies on the screen, in px and py (the caller's
# locals).
# shellcheck disable=SC2034  # px, py: the caller's
on_screen() {
    local x y
    read -r x y <<<"$1"
    read -r px py <<<"$(to_screen "$x" "$y")"
}

# shot_half_way COMMAND...: runs COMMAND (a screenshot) half-way through a second of the wall
# clock, again should the second turn while it runs; that second in $second.
shot_half_way() {
    for _ in $(seq 10); do
        sleep "0.$(printf %03d $(((1500 - 10#$(date +%N | cut -c1-3)) % 1000)))"
        second=$(date +%s)
        "$@"
        [ "$(date +%s)" != "$second" ] || return 0
    done
}
