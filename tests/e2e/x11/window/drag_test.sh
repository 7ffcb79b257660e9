#!/usr/bin/env bash
# Dragging a panel's background moves the window by the drag's distance; a drag that starts
# on a key moves nothing (and, ending on the key, is a click that types it); a quick click on
# a panel's background, or a tap with no time between press and release, leaves no move
# behind, so the next click on a key types. The receiver keeps the focus throughout.
#
#   drag_test.sh TOVIK RECEIVER PROBE
TOVIK=$1 RECEIVER=$2 PROBE=$3
nudge=0
# shellcheck source=tests/e2e/x11/window/lib.sh
. "$(dirname "$0")/lib.sh"

start_receiver receiver 300x200+40+420
start_keypad
read -r x y <<<"$(position)"

# shellcheck disable=SC2046
read -r px py <<<"$(to_screen $(point bare Picture1))"
xdotool mousemove "$px" "$py" mousedown 1
# The window follows once the move has begun: under openbox only after openbox has taken the
# pointer, and motion before that is seen by nobody (a hand moves on; so do we, a pixel to and
# fro, until the window follows). Where it goes is set by the press and the pointer's place.
wait_until "$tovik_patience" "the window to follow the pointer" eval \
    'xdotool mousemove $((px - 15)) $((py + 10 + nudge++ % 2)); ! position_is "$x $y"'
for step in 2 3 4; do xdotool mousemove $((px - 15 * step)) $((py + 10 * step)); done
xdotool mouseup 1
wait_until "$tovik_patience" "the window moved by (-60,+40) from ($x,$y), now at ($(position))" \
    position_is "$((x - 60)) $((y + 40))"
echo "ok: dragged by Picture1's background"

read -r x y <<<"$(position)"
# shellcheck disable=SC2046
xdotool mousemove $(to_screen $(point centre Label2:0)) mousedown 1
for _ in 1 2 3; do xdotool mousemove_relative -- 3 2; done
xdotool mouseup 1
wait_typed receiver 1
position_is "$x $y" || fail "a drag from a key moved the window to ($(position))"
echo "ok: a drag from a key moves nothing"

# A click, and a tap whose release comes with its press: neither leaves a move behind (the
# window following the pointer, or a window manager's grab swallowing the next click). A
# click's release can reach the keypad after it asked for the move and before the window
# manager took the pointer (the sooner, the busier the machine): only window managers that
# end a move on its cancel (openbox) leave none then, so the click is tried under those.
quick_clicks=tap
case $TOVIK_WM in openbox | none) quick_clicks="click tap" ;; esac
typed_so_far=1
for quick in $quick_clicks; do
    # shellcheck disable=SC2046
    read -r qx qy <<<"$(to_screen $(point bare Picture3))"
    case $quick in
        click) xdotool mousemove "$qx" "$qy" click 1 ;;
        tap) "$PROBE" tap "$qx" "$qy" ;;
    esac
    # shellcheck disable=SC2046
    click 1 $(point centre Label2:1)
    typed_so_far+=2
    wait_typed receiver "$typed_so_far"
    position_is "$x $y" || fail "a quick $quick on a panel moved the window to ($(position))"
    echo "ok: a quick $quick on a panel leaves no move behind"
done

focus_kept receiver
echo "ok: the receiver kept the focus"
