#!/usr/bin/env bash
# "X" pressed with the right button turns yellow and the keypad runs on; a click on it ends
# the program with exit status 0. Ended so, or by SIGINT or SIGTERM, the keypad gives back the
# keycodes it bound for the keypad digits. The receiver keeps the focus while the keypad runs,
# and holds it once the keypad has ended (i3, which counts a clicked keypad as focused though
# the X focus stays with the receiver, takes it away and gives it back as the keypad goes).
#
#   close_test.sh TOVIK RECEIVER PROBE
TOVIK=$1 RECEIVER=$2 PROBE=$3
# shellcheck source=tests/e2e/x11/window/lib.sh
. "$(dirname "$0")/lib.sh"

yellow='#ffff00'
keymap() { xkbcomp -xkb "$DISPLAY" "$1" 2>/dev/null; }

keymap "$work/before.xkb"
start_receiver receiver 300x200+40+420
expected=
for end in close-key INT TERM; do
    echo "== ended by $end"
    from=$(($(log_lines receiver) + 1))
    start_keypad
    # A keypad digit typed: its spare keycode is bound now.
    # shellcheck disable=SC2046
    click 1 $(point centre Label2:0)
    expected+=1
    wait_typed receiver "$expected"
    keymap "$work/running.xkb"
    ! cmp -s "$work/before.xkb" "$work/running.xkb" || fail "no keycode bound for the keypad"

    case $end in
        close-key)
            # shellcheck disable=SC2046
            click 3 $(point centre Label6)
            # shellcheck disable=SC2046
            looks '"X" yellow' --back "Label6=$yellow" --back "Shape1=$yellow" $(lit Label2:0)
            # shellcheck disable=SC2046
            click 1 $(point centre Label2:1)
            expected+=2
            wait_typed receiver "$expected"
            ! ended "$tovik_pid" || fail "the keypad ended on a right click on X"
            echo "ok: right button on X: yellow, and the keypad runs on"
            focus_kept receiver "$from"
            # shellcheck disable=SC2046
            click 1 $(point centre Label6)
            want=0
            ;;
        *)
            focus_kept receiver "$from"
            kill -s "$end" "$tovik_pid"
            want=$((128 + $(kill -l "$end")))
            ;;
    esac
    wait_end "$tovik_pid"
    [ "$status" = "$want" ] || fail "exit status $status, not $want"
    keymap "$work/after.xkb"
    cmp -s "$work/before.xkb" "$work/after.xkb" ||
        { diff "$work/before.xkb" "$work/after.xkb" >&2 || true; fail "keycodes not given back"; }
    ! has_keypad_window || fail "the window is still there"
    echo "ok: ended with status $status, keycodes given back"
    wait_until "$tovik_patience" "the receiver to hold the focus after the keypad ended" holds_focus receiver
    echo "ok: the receiver kept the focus while the keypad ran, and holds it"
done
