# shellcheck shell=bash disable=SC2034,SC2154
# (SC2034: close_endings, quick_clicks, keypad_pid are the scenarios'; SC2154: second is
# shot_half_way's, driver.sh)
# The scenarios' driver for the X11 program (driver.sh lists the verbs), inside
# tests/e2e/harness/x-session.sh: xdotool for the pointer, the X11 receiver's log, the screen
# read back through tovik_x11_window_probe.
#
#   SCENARIO.sh x11 TOVIK RECEIVER PROBE
TOVIK=$1 RECEIVER=$2 PROBE=$3
# shellcheck source=tests/e2e/x11/window/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../x11/window/lib.sh"
# shellcheck source=tests/e2e/harness/typed-log.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../harness/typed-log.sh"
# shellcheck source=tests/e2e/scenarios/drivers/xdotool_pointer.sh
. "$(dirname "${BASH_SOURCE[0]}")/xdotool_pointer.sh"

# The program gives the keypad digits' keycodes back however it ends, and ends by a signal
# with that signal's status.
close_endings="close-key INT TERM"
# A click's release can reach the keypad after it asked for the move and before the window
# manager took the pointer: openbox ends that move on its cancel, and under the window managers
# that ignore the cancel (i3, icewm, xfwm4) the keypad moves itself.
quick_clicks="click tap"

look_options=()
focus_from=1
open_receiver() { start_receiver receiver 300x200+40+420; }
# Borderless and white, under where the keypad opens (xfwm4 leaves it reaching the screen's edge).
open_receiver_below() {
    start_receiver receiver 520x320+540+80 --borderless
    look_options=(--see-through '#ffffff')
}
open_keypad() {
    [ ! -e "$work/receiver.log" ] || focus_from=$(($(log_lines receiver) + 1))
    start_keypad "${look_options[@]}"
    keypad_pid=$tovik_pid
}

tap_at() { local px py; on_screen "$1"; "$PROBE" tap "$px" "$py"; }

# The window follows once the move has begun: under openbox only after openbox has taken the
# pointer, and motion before that is seen by nobody (a hand moves on; so do we, a pixel to and
# fro, until the window follows). Where it goes is set by the press and the pointer's place.
drag_keypad() {  # POINT STEPS DX DY
    # shellcheck disable=SC2034  # nudge: counted in the eval
    local px py x y step dx=$3 dy=$4 nudge=0
    on_screen "$1"
    read -r x y <<<"$(position)"
    xdotool mousemove "$px" "$py" mousedown 1
    # shellcheck disable=SC2016  # expanded by eval on each try
    wait_until "$tovik_patience" "the window to follow the pointer" eval \
        'xdotool mousemove $((px + dx)) $((py + dy + nudge++ % 2)); ! position_is "$x $y"'
    for ((step = 2; step <= $2; step++)); do xdotool mousemove $((px + step * dx)) $((py + step * dy)); done
    xdotool mouseup 1
}

keypad_place() { position; }
keypad_at() {  # X Y WHAT [LOOK OPTIONS...]
    wait_until "$tovik_patience" "$3: the window at ($1,$2), now at ($(position))" position_is "$1 $2"
    looks "$3" "${@:4}"
}

typed_mark() { log_lines receiver; }
wait_keys() { wait_typed_since "$1" "$2"; }  # MARK TEXT KEY...
receiver_kept_focus() { focus_kept receiver "$focus_from"; }
# The root's EWMH lists name the window no longer: the window manager has let it go.
let_go_by_window_manager() {
    ! xprop -root _NET_ACTIVE_WINDOW _NET_CLIENT_LIST 2>/dev/null | grep -Eq "[ ,]$(printf '0x%x' "$1")(,|\$)"
}
shift_logged_since() { tail -n "+$(($1 + 1))" "$work/receiver.log" | grep -q '^KeyRelease .* keysym=Shift_L '; }
# The focus moves a window manager makes as the keypad goes (i3 takes the focus away and gives
# it back) come before its lists stop naming the keypad; a Shift key event sent after that
# reaches the receiver after those moves, so once it is logged they are too, all before the
# next keypad's mark.
receiver_holds_focus() {
    wait_until "$tovik_patience" "the window manager to let the keypad go" let_go_by_window_manager "$window"
    wait_until "$tovik_patience" "the receiver to hold the focus after the keypad ended" holds_focus receiver
    local lines
    lines=$(log_lines receiver)
    xdotool key shift
    wait_until "$tovik_patience" "the receiver to log a Shift key" shift_logged_since "$lines"
}
receiver_presses() { grep -c '^ButtonPress' "$work/receiver.log" || true; }
receiver_pressed_at() {
    grep '^ButtonPress' "$work/receiver.log" | tail -n 1 | sed 's/.* root_x=\([0-9]*\) root_y=\([0-9]*\)$/\1 \2/'
}
keypad_gone() { ! has_keypad_window || fail "the window is still there"; }

label_lines() { "$PROBE" text-lines "$window" Label5 '#ff0000'; }
label_digest() { "$PROBE" digest "$window" Label5; }
# The probe reads the screen half-way through a second of the wall clock.
clock_behind() { "$PROBE" clock "$window"; }

# The keycodes bound for the keypad digits, given back once the keypad has ended.
keymap() { xkbcomp -xkb "$DISPLAY" "$1" 2>/dev/null; }
extra_before_keypad() { keymap "$work/before.xkb"; }
extra_keypad_typed() {
    keymap "$work/running.xkb"
    ! cmp -s "$work/before.xkb" "$work/running.xkb" || fail "no keycode bound for the keypad"
}
extra_keypad_ended() {
    keymap "$work/after.xkb"
    cmp -s "$work/before.xkb" "$work/after.xkb" ||
        { diff "$work/before.xkb" "$work/after.xkb" >&2 || true; fail "keycodes not given back"; }
    echo "ok: keycodes given back"
}
