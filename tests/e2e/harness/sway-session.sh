#!/usr/bin/env bash
# Runs a command inside a headless sway of its own: one output of a fixed size, no input
# devices, software rendering, and with --xwayland an Xwayland beside it. sway refuses to run
# as root, so under root sway and the command run as the unprivileged user nobody (the command
# and the build tree it uses must be readable by that user; folders above them it may not enter
# are let through for the session); otherwise as the caller. The
# session has a runtime folder of its own (0700, owned by that user). Everything started here
# is stopped here, by pid.
#
#   sway-session.sh [--xwayland] [--size WxH] [--no-cursor] [--config LINE]... -- command [args...]
#
# --no-cursor gives sway a cursor theme whose pointer image is one see-through pixel: headless
# sway draws the pointer into screenshots. Each --config LINE is added to sway's configuration.
#
# The command sees XDG_RUNTIME_DIR, WAYLAND_DISPLAY, SWAYSOCK (for swaymsg), and with
# --xwayland DISPLAY, the Xwayland display.
set -euo pipefail
# shellcheck source=tests/e2e/harness/patience.sh
source "$(dirname "$0")/patience.sh"

xwayland=disable
size=1280x1024
no_cursor=
extra_config=()
while [ $# -gt 0 ]; do
    case "$1" in
        --xwayland) xwayland=enable; shift ;;
        --size) size=$2; shift 2 ;;
        --no-cursor) no_cursor=1; shift ;;
        --config) extra_config+=("$2"); shift 2 ;;
        --) shift; break ;;
        *) echo "sway-session: unknown option $1" >&2; exit 2 ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: sway-session.sh [--xwayland] [--size WxH] [--no-cursor] [--config LINE]... -- command..." >&2; exit 2; }

# shellcheck source=tests/e2e/harness/let-through.sh
source "$(dirname "$0")/let-through.sh"
session_as_nobody
sway_pid=
cleanup() {
    local xwayland=
    # Xwayland is no child of sway's (wlroots starts it through a second fork); should it
    # outlive sway, it is told by what only this session's has: its user, its runtime folder.
    [ -z "$sway_pid" ] || xwayland=$(session_xwayland)
    if [ -n "$sway_pid" ]; then
        kill "$sway_pid" 2>/dev/null || true
        wait "$sway_pid" 2>/dev/null || true
    fi
    if [ -n "$xwayland" ] && [ "$(process_identity "${xwayland%.*}")" = "$xwayland" ]; then
        kill "${xwayland%.*}" 2>/dev/null || true
        for _ in $(seq 100); do [ -e "/proc/${xwayland%.*}" ] || break; sleep 0.1; done
    fi
    rm -rf "$run"
    [ -z "$let_through_opened" ] || let_through_end
}
# session_xwayland: the identity (process_identity) of this session's Xwayland, if it runs.
session_xwayland() {
    local pid
    for pid in $(pgrep -x -u "$(stat -c %u "$run")" Xwayland); do
        grep -qxzF "XDG_RUNTIME_DIR=$run" "/proc/$pid/environ" 2>/dev/null &&
            process_identity "$pid" && return 0
    done
    return 0
}
trap cleanup EXIT

if [ ${#as_user[@]} -gt 0 ]; then
    let_command_through "$@"
    "${as_user[@]}" sh -c 'command -v "$1"' - "$1" >/dev/null ||
        { echo "sway-session: $1 cannot be run by the user nobody (sway refuses root)" >&2; exit 1; }
fi

# sway tells its sockets to the first command it runs; written whole, then renamed, so a reader
# never sees half of it.
cat >"$run/config" <<EOF
output HEADLESS-1 resolution $size
xwayland $xwayland
exec sh -c 'env | grep -E "^(WAYLAND_DISPLAY|SWAYSOCK|DISPLAY)=" >"$run/session.part" && mv "$run/session.part" "$run/session"'
EOF
[ ${#extra_config[@]} -eq 0 ] || printf '%s\n' "${extra_config[@]}" >>"$run/config"
cursor_env=()
if [ -n "$no_cursor" ]; then
    # An Xcursor file of one image, 1x1, its four bytes zero: left_ptr is what sway shows where
    # no client has set a pointer image; a theme lacking the other names leaves them unset.
    mkdir -p "$run/icons/tovik-no-cursor/cursors"
    printf 'Xcur\x10\0\0\0\0\0\1\0\1\0\0\0\2\0\xfd\xff\x18\0\0\0\x1c\0\0\0%b' \
        '\x24\0\0\0\2\0\xfd\xff\x18\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' \
        >"$run/icons/tovik-no-cursor/cursors/left_ptr"
    [ ${#as_user[@]} -eq 0 ] || chown -R 65534:65534 "$run/icons"
    echo 'seat seat0 xcursor_theme tovik-no-cursor 24' >>"$run/config"
    cursor_env=(XCURSOR_PATH="$run/icons" XCURSOR_THEME=tovik-no-cursor XCURSOR_SIZE=24)
fi
chmod 644 "$run/config"

"${as_user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY HOME="$run" XDG_RUNTIME_DIR="$run" \
    "${cursor_env[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$run/config" >"$run/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq $((tovik_patience * 10))); do
    [ -s "$run/session" ] && break
    kill -0 "$sway_pid" 2>/dev/null || { cat "$run/sway.log" >&2; echo "sway-session: sway ended" >&2; exit 1; }
    sleep 0.1
done
[ -s "$run/session" ] || { cat "$run/sway.log" >&2; echo "sway-session: sway did not start" >&2; exit 1; }

session_env=(HOME="$run" XDG_RUNTIME_DIR="$run" "${cursor_env[@]}")
while IFS= read -r line; do session_env+=("$line"); done <"$run/session"
if [ "$xwayland" = enable ]; then
    grep -q '^DISPLAY=' "$run/session" || { echo "sway-session: sway started no Xwayland" >&2; exit 1; }
    # sway starts Xwayland when its first client comes: this one waits for it.
    for _ in $(seq $((tovik_patience * 10))); do
        "${as_user[@]}" env "${session_env[@]}" xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    "${as_user[@]}" env "${session_env[@]}" xdpyinfo >/dev/null 2>&1 ||
        { cat "$run/sway.log" >&2; echo "sway-session: Xwayland did not answer" >&2; exit 1; }
fi

set +e
"${as_user[@]}" env -u DISPLAY "${session_env[@]}" "$@"
status=$?
set -e
exit $status
