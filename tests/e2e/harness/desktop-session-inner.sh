#!/usr/bin/env bash
# desktop-session.sh's part inside the D-Bus session: starts the compositor, waits for its
# Wayland socket and its Xwayland, tells the bus's activation environment about them (the
# portals it starts must find the session), runs the command and stops the compositor.
#
#   desktop-session-inner.sh gnome|kde WxH command [args...]
set -euo pipefail
desktop=$1 size=$2
shift 2
run=$XDG_RUNTIME_DIR

compositor_pid=
cleanup() {
    if [ -n "$compositor_pid" ]; then
        kill "$compositor_pid" 2>/dev/null || true
        wait "$compositor_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT
not_ready() {  # WHAT
    cat "$run/compositor.log" >&2
    echo "desktop-session: $1" >&2
    exit 1
}

# The X display of the Xwayland the compositor started: the lock file names the compositor
# (mutter writes it) or its child Xwayland (KWin).
xwayland_display() {
    local lock pid
    for lock in /tmp/.X*-lock; do
        [ -e "$lock" ] || continue
        pid=$(tr -dc '0-9' <"$lock" 2>/dev/null) || continue
        [ -n "$pid" ] || continue
        [ "$pid" = "$compositor_pid" ] ||
            [ "$(ps -o ppid= -p "$pid" 2>/dev/null | tr -d ' ')" = "$compositor_pid" ] || continue
        lock=${lock#/tmp/.X}
        echo ":${lock%-lock}"
        return 0
    done
    return 1
}

case $desktop in
    gnome)
        export XDG_CURRENT_DESKTOP=GNOME
        mutter --headless --wayland --virtual-monitor "$size" >"$run/compositor.log" 2>&1 &
        compositor_pid=$!
        ;;
    kde)
        export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true QT_QPA_PLATFORM=wayland
        cp /usr/bin/kwin_wayland "$run/kwin_wayland"
        "$run/kwin_wayland" --virtual --width "${size%x*}" --height "${size#*x}" \
            --socket wayland-0 --no-lockscreen --xwayland >"$run/compositor.log" 2>&1 &
        compositor_pid=$!
        ;;
esac
display=
for _ in $(seq 1200); do
    kill -0 "$compositor_pid" 2>/dev/null || not_ready "the compositor ended"
    display=$(xwayland_display) || display=
    [ -S "$run/wayland-0" ] && [ -n "$display" ] && break
    sleep 0.1
done
[ -S "$run/wayland-0" ] && [ -n "$display" ] || not_ready "the compositor or its Xwayland not up within 120 s"
auth=$(find "$run" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n 1)
export WAYLAND_DISPLAY=wayland-0 DISPLAY=$display XDG_SESSION_TYPE=wayland
[ -z "$auth" ] || export XAUTHORITY=$auth
for _ in $(seq 1200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || not_ready "Xwayland $display did not answer within 120 s"
dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR HOME ${XAUTHORITY:+XAUTHORITY} ${QT_QPA_PLATFORM:+QT_QPA_PLATFORM KDE_FULL_SESSION}

set +e
"$@"
status=$?
set -e
exit $status
