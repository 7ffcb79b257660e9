#!/usr/bin/env bash
# Runs a command inside a virtual X display of its own: Xvfb at 96 dpi (with -noreset, so lock
# states and the root colour survive clients leaving), openbox unless --no-wm, and a root of a
# known colour so see-through pixels can be recognised. Everything started here is stopped
# here, by pid.
#
#   x-session.sh [--no-wm] [--size WxH] -- command [args...]
#
# The command sees DISPLAY, TOVIK_ROOT_COLOUR (#rrggbb) and TOVIK_WM (openbox or none).
set -euo pipefail
# shellcheck source=tests/e2e/harness/patience.sh
source "$(dirname "$0")/patience.sh"

wm=openbox
size=1024x768
while [ $# -gt 0 ]; do
    case "$1" in
        --no-wm) wm=none; shift ;;
        --size) size=$2; shift 2 ;;
        --) shift; break ;;
        *) echo "x-session: unknown option $1" >&2; exit 2 ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: x-session.sh [--no-wm] [--size WxH] -- command..." >&2; exit 2; }

export TOVIK_ROOT_COLOUR='#2e8b57'
export TOVIK_WM=$wm
work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and tells us its number: no race with other sessions.
Xvfb -displayfd 3 -noreset -dpi 96 -nolisten tcp -screen 0 "${size}x24" 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq $((tovik_patience * 10))); do
    [ -s "$work/display" ] && break
    kill -0 "${pids[0]}" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "x-session: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
for _ in $(seq $((tovik_patience * 10))); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

if [ "$wm" = openbox ]; then
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    # The window manager is ready once it has set its check window on the root.
    for _ in $(seq $((tovik_patience * 10))); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
        { echo "x-session: openbox did not start" >&2; cat "$work/openbox.log" >&2; exit 1; }
fi
xsetroot -solid "$TOVIK_ROOT_COLOUR"

set +e
"$@"
status=$?
set -e
exit $status
