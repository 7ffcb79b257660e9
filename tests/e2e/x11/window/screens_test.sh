#!/usr/bin/env bash
# Two monitors side by side on one 2560x1024 screen, the primary on the left: the keypad opens
# at the primary's right edge, not the screen's. The primary's monitor removed, it goes to the
# right edge of the one that is left; the screen made smaller than where it stands, to the
# right edge of what is left of the screen. Wherever it goes it is painted and types. A window
# manager may move it first, by rules of its own (openbox keeps a part of each window on a
# monitor): then the keypad leaves it where some panel is on a monitor.
#
#   screens_test.sh TOVIK RECEIVER PROBE     (in a session of --size 2560x1024)
TOVIK=$1 RECEIVER=$2 PROBE=$3
# shellcheck source=tests/e2e/x11/window/lib.sh
. "$(dirname "$0")/lib.sh"

[ "$(xdpyinfo | awk '/dimensions:/ {print $2}')" = 2560x1024 ] || fail "the session's screen is not 2560x1024"

# The screen's own output is turned off, so that only the two monitors count (xrandr then
# fails to shrink the screen to nothing, which leaves it as it is).
primary_left() { xrandr --setmonitor '*L' 1280/338x1024/270+0+0 none; }
two_monitors() {
    [ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] ||
        fail "not two monitors: $(xrandr --listmonitors | tr '\n' ' ')"
}

# panel_on LEFT TOP RIGHT BOTTOM: a panel of the keypad lies partly on that monitor. The
# monitors here are as tall as the screen, so each of the panel's columns there holds frame.
panel_on() {
    local at l t r b name
    read -r -a at <<<"$(position)"
    for name in Picture1 Picture2 Picture3 Picture4; do
        read -r l t r b <<<"$(point rect "$name")"
        if ((at[0] + l < $3 && at[0] + r > $1 && at[1] + t < $4 && at[1] + b > $2)); then
            return 0
        fi
    done
    return 1
}

# back_on X Y MONITOR...: the keypad came back to X Y, where the program puts it, or a window
# manager put it where some panel is on the monitor.
back_on() {
    local want="$1 $2"
    shift 2
    if [ "$TOVIK_WM" = none ]; then position_is "$want"; else position_is "$want" || panel_on "$@"; fi
}

# types KEY-INDEX TEXT: a click on a digit key types into the receiver.
expected=
types() {
    # shellcheck disable=SC2046
    click 1 $(point centre "Label2:$1")
    expected+=$2
    wait_typed receiver "$expected"
}

start_receiver receiver 300x200+40+420
primary_left
xrandr --setmonitor R 1280/338x1024/270+1280+0 none
xrandr --output screen --off >/dev/null 2>&1 || true
two_monitors
start_keypad
position_is "857 133" || fail "opened at ($(position)), not at the primary's right edge (857 133)"
types 0 1
echo "ok: opens at the right edge of the primary monitor"

xrandr --delmonitor L
wait_until "$tovik_patience" "the keypad at the right monitor's right edge (2137 133), at ($(position))" \
    back_on 2137 133 1280 0 2560 1024
# shellcheck disable=SC2046
looks "the keypad painted on the right monitor" $(lit Label2:0)
types 1 2
echo "ok: the primary's monitor removed: at the right edge of the one left"

kill "$tovik_pid"
wait_end "$tovik_pid"
primary_left
two_monitors
start_keypad
position_is "857 133" || fail "opened again at ($(position)), not at 857 133"
# From 2560x1024 to 800x600: the keypad's left edge, at 857, is past the screen's right edge.
xrandr --fb 800x600 >/dev/null 2>&1 || true
[ "$(xdpyinfo | awk '/dimensions:/ {print $2}')" = 800x600 ] || fail "the screen did not become 800x600"
wait_until "$tovik_patience" "the keypad at the smaller screen's right edge (377 133), at ($(position))" \
    back_on 377 133 0 0 800 600
looks "the keypad painted on the smaller screen"
types 2 3
echo "ok: the screen made smaller: at the right edge of what is left"
focus_kept receiver
