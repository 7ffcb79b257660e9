#!/usr/bin/env bash
# gnome-session.sh's part inside the D-Bus session: starts mutter, waits for its Wayland socket
# and its Xwayland, tells the bus's activation environment about them (the portals it starts
# must find the session), runs the command and stops mutter and what the bus started.
#
#   gnome-session-inner.sh WxH command [args...]
set -euo pipefail
size=$1
shift
run=$XDG_RUNTIME_DIR

mutter_pid=
cleanup() {
    if [ -n "$mutter_pid" ]; then
        kill "$mutter_pid" 2>/dev/null || true
        wait "$mutter_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT

mutter --headless --wayland --virtual-monitor "$size" >"$run/mutter.log" 2>&1 &
mutter_pid=$!
display=
for _ in $(seq 1200); do
    kill -0 "$mutter_pid" 2>/dev/null || { cat "$run/mutter.log" >&2; echo "gnome-session: mutter ended" >&2; exit 1; }
    display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$run/mutter.log" | head -n 1)
    [ -S "$run/wayland-0" ] && [ -n "$display" ] && break
    sleep 0.1
done
[ -S "$run/wayland-0" ] && [ -n "$display" ] ||
    { cat "$run/mutter.log" >&2; echo "gnome-session: mutter not ready within 120 s" >&2; exit 1; }
auth=$(find "$run" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n 1)
export WAYLAND_DISPLAY=wayland-0 DISPLAY=$display XAUTHORITY=$auth XDG_CURRENT_DESKTOP=GNOME
export XDG_SESSION_TYPE=wayland GDK_BACKEND=wayland
for _ in $(seq 1200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 ||
    { cat "$run/mutter.log" >&2; echo "gnome-session: Xwayland $display did not answer within 120 s" >&2; exit 1; }
dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XAUTHORITY XDG_CURRENT_DESKTOP \
    XDG_SESSION_TYPE XDG_RUNTIME_DIR HOME

set +e
env -u GDK_BACKEND "$@"
status=$?
set -e
exit $status
