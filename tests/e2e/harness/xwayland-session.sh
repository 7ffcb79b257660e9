#!/usr/bin/env bash
# Runs a command against the Xwayland of a headless sway of its own (sway-session.sh
# --xwayland): the X11 program as it runs in a Wayland desktop.
#
#   xwayland-session.sh [--size WxH] -- command [args...]
#
# The command sees DISPLAY (the Xwayland display), SWAYSOCK, WAYLAND_DISPLAY, XDG_RUNTIME_DIR.
exec "$(dirname "$0")/sway-session.sh" --xwayland "$@"
