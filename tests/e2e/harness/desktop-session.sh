#!/usr/bin/env bash
# Runs a command inside a headless desktop compositor of its own, with one output and Xwayland,
# in a D-Bus session of its own (dbus-run-session), where the real xdg-desktop-portal and the
# desktop's backend start on demand:
#   gnome  mutter --headless --wayland --virtual-monitor WxH (xdg-desktop-portal-gnome)
#   kde    kwin_wayland --virtual (xdg-desktop-portal-kde); a copy of the binary, which carries
#          no file capability: where the sandbox lacks CAP_SYS_RESOURCE the original fails
# mutter and KWin misbehave as root, so under root everything runs as the user nobody (the
# command and the build tree it uses must be readable by that user; folders above them it may
# not enter are let through for the session). The session has a runtime folder of its own
# (0700, owned by that user), which is also its HOME. Everything started here is stopped here,
# by pid.
#
#   desktop-session.sh gnome|kde [--size WxH] -- command [args...]
#
# The command sees XDG_RUNTIME_DIR, HOME, WAYLAND_DISPLAY, DISPLAY (and XAUTHORITY where the
# Xwayland has one), DBUS_SESSION_BUS_ADDRESS and XDG_CURRENT_DESKTOP (GNOME or KDE).
set -euo pipefail

desktop=${1:-}
case $desktop in gnome | kde) shift ;; *) echo "desktop-session: gnome or kde first" >&2; exit 2 ;; esac
size=1280x1024
while [ $# -gt 0 ]; do
    case "$1" in
        --size) size=$2; shift 2 ;;
        --) shift; break ;;
        *) echo "desktop-session: unknown option $1" >&2; exit 2 ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: desktop-session.sh gnome|kde [--size WxH] -- command..." >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/harness/let-through.sh
source "$here/let-through.sh"
session_as_nobody
session_pid=
cleanup() {
    if [ -n "$session_pid" ] && kill -0 "$session_pid" 2>/dev/null; then
        kill "$session_pid" 2>/dev/null || true
        wait "$session_pid" 2>/dev/null || true
    fi
    rm -rf "$run"
    [ -z "$let_through_opened" ] || let_through_end
}
trap cleanup EXIT

if [ ${#as_user[@]} -gt 0 ]; then
    let_command_through "$here/desktop-session-inner.sh" "$@"
fi

# The inner part runs in the D-Bus session; the session bus ends with it.
"${as_user[@]}" env -i PATH="$PATH" HOME="$run" XDG_RUNTIME_DIR="$run" LANG=C.UTF-8 \
    ${TOVIK_DESIGN_PIXELS:+TOVIK_DESIGN_PIXELS="$TOVIK_DESIGN_PIXELS"} \
    dbus-run-session -- "$here/desktop-session-inner.sh" "$desktop" "$size" "$@" &
session_pid=$!
set +e
wait "$session_pid"
status=$?
set -e
session_pid=
exit $status
