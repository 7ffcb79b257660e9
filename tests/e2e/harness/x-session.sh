#!/usr/bin/env bash
# Runs a command inside a virtual X display of its own: Xvfb at 96 dpi (with -noreset, so lock
# states and the root colour survive clients leaving), a window manager (openbox unless told:
# --wm i3, xfwm4, icewm or mutter, or none; --no-wm is --wm none), and a root of a known colour
# so see-through pixels can be recognised (mutter, a compositor, paints a background of its
# own over it). Everything started here is stopped here, by pid.
#
#   x-session.sh [--wm NAME | --no-wm] [--size WxH] -- command [args...]
#
# The command sees DISPLAY, TOVIK_ROOT_COLOUR (#rrggbb) and TOVIK_WM (the window manager's name
# or none).
set -euo pipefail
# shellcheck source=tests/e2e/harness/patience.sh
source "$(dirname "$0")/patience.sh"
# shellcheck source=tests/e2e/harness/openbox-answers.sh
source "$(dirname "$0")/openbox-answers.sh"
# shellcheck source=tests/e2e/harness/waits.sh
source "$(dirname "$0")/waits.sh"
# shellcheck source=tests/e2e/harness/xvfb.sh
source "$(dirname "$0")/xvfb.sh"

wm=openbox
size=1024x768
while [ $# -gt 0 ]; do
    case "$1" in
        --no-wm) wm=none; shift ;;
        --wm) wm=$2; shift 2 ;;
        --size) size=$2; shift 2 ;;
        --) shift; break ;;
        *) echo "x-session: unknown option $1" >&2; exit 2 ;;
    esac
done
usage="usage: x-session.sh [--wm openbox|i3|xfwm4|icewm|mutter|none | --no-wm] [--size WxH] -- command..."
[ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }
case $wm in openbox | i3 | xfwm4 | icewm | mutter | none) ;; *) echo "$usage" >&2; exit 2 ;; esac

export TOVIK_ROOT_COLOUR='#2e8b57'
export TOVIK_WM=$wm
work=$(mktemp -d)
pids=()
bus_pid=
# The processes connected to the session's bus: the window manager, and the services the bus
# started for it (xfwm4's xfconfd), which are no children of ours.
bus_clients() {
    local name
    bus_call() { dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "$@"; }
    bus_call org.freedesktop.DBus.ListNames 2>/dev/null | sed -n 's/^ *string "\(:[0-9.]*\)"$/\1/p' |
        while read -r name; do
            bus_call org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
                sed -n 's/^ *uint32 //p'
        done
}
running() { [ -e "/proc/$1" ] && [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" != Z ]; }
# Those services are stopped first, while the bus still names them, and the scratch folder they
# write in stays until they have gone.
stop_bus_services() {
    [ -n "$bus_pid" ] || return 0
    local services=() pid deadline=$((SECONDS + tovik_patience))
    for pid in $(bus_clients); do
        [[ " ${pids[*]} $$ " == *" $pid "* ]] || services+=("$pid")
    done
    for pid in "${services[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${services[@]}"; do
        while running "$pid" && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
    done
}
cleanup() {
    stop_bus_services
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

xvfb_start -dpi 96 -screen 0 "${size}x24"

# Each window manager as the process started (exec: its pid is the one stopped), with the
# settings of its own that the tests rely on and none from the user's home: i3 floats every
# window (i3.conf beside this script); icewm reads an empty settings folder; xfwm4 composites
# nothing (its compositor paints the root black, not in xsetroot's colour, which the tests
# expect to see through the keypad).
start_wm() {
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
    mkdir -p "$HOME"
    case $wm in
        openbox) exec openbox ;;
        i3) exec i3 -c "$(dirname "${BASH_SOURCE[0]}")/i3.conf" ;;
        xfwm4) exec xfwm4 --compositor=off --sm-client-disable ;;
        icewm) mkdir -p "$work/icewm" && ICEWM_PRIVCFG=$work/icewm exec icewm ;;
        mutter) exec mutter --x11 --replace ;;
    esac
}
# mutter and xfwm4 (for its settings daemon, xfconfd) want a session bus: one of the session's
# own, not the user's, nor one started by D-Bus's X11 autolaunch that nobody stops.
start_session_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >"$work/bus.log" 2>&1 &
    bus_pid=$!
    pids+=("$bus_pid")
    local deadline=$((SECONDS + tovik_patience))
    until [ -s "$work/bus" ]; do
        if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "${pids[-1]}" 2>/dev/null; then
            echo "x-session: the session bus did not start within $tovik_patience s" >&2
            cat "$work/bus.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
}
wm_ready() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check"
}
case $wm in mutter | xfwm4) start_session_bus ;; esac
if [ "$wm" != none ]; then
    start_wm >"$work/wm.log" 2>&1 &
    pids+=($!)
    # The window manager is ready once the check window it set on the root names itself.
    deadline=$((SECONDS + tovik_patience))
    until wm_ready; do
        if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "${pids[-1]}" 2>/dev/null; then
            echo "x-session: $wm did not start within $tovik_patience s" >&2
            cat "$work/wm.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    if [ "$wm" = openbox ] && ! openbox_wait_answering "$tovik_patience"; then
        echo "x-session: openbox did not answer within $tovik_patience s" >&2
        cat "$work/wm.log" >&2
        exit 1
    fi
fi
xsetroot -solid "$TOVIK_ROOT_COLOUR"

set +e
"$@"
status=$?
set -e
exit $status
