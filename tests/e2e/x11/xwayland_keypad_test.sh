#!/usr/bin/env bash
# The X11 program on the Xwayland of a headless sway (started with WAYLAND_DISPLAY unset, as
# where the Wayland program cannot run): it starts, binds its keypad keycodes (Xwayland refuses
# a keymap change a plain X server takes), says on stderr in one line, and nothing else, that
# its key events reach only X11 applications, stays up while all 44 keys are clicked into an
# X11 receiver, NumLock off and on and Caps Lock on, and gives its keycodes back on SIGTERM.
# Runs inside tests/e2e/harness/xwayland-session.sh.
#
#   xwayland_keypad_test.sh RECEIVER DRIVER TOVIK
set -euo pipefail
receiver=$1 driver=$2 tovik=$3
# shellcheck source=tests/reliability/session-lib.sh
source "$(dirname "$0")/../../reliability/session-lib.sh"

# Xwayland picks the window under an XTest pointer from its own stacking, where sway keeps the
# focused window on top: the receiver floats in the top left corner, the keypad below right of
# it. sway knows a window a moment after X has mapped it, so each move is asked again until
# the window stands there.
keypad_at=(600 500)
swaymsg_to() {  # X11 WINDOW, COMMANDS...
    local window=$1
    shift
    swaymsg "[id=$window] $*" >/dev/null 2>&1
}
receiver_clear() {  # the receiver floats wholly above and left of where the keypad goes
    local geometry
    swaymsg_to "$(($(receiver_window)))" floating enable, resize set 400 200, move position 0 0 ||
        return 1
    geometry=$(xwininfo -id "$(receiver_window)" | awk '/Absolute upper-left X/ {x = $NF}
        /Absolute upper-left Y/ {y = $NF} /Width/ {w = $NF} /Height/ {h = $NF}
        END {print x + w, y + h}')
    read -r right bottom <<<"$geometry"
    [ "$right" -le "${keypad_at[0]}" ] && [ "$bottom" -le "${keypad_at[1]}" ]
}
keypad_placed() {
    swaymsg_to "$keypad_window" move position "${keypad_at[@]}" &&
        [ "$(window_origin "$keypad_window")" = "${keypad_at[*]}" ]
}

"$receiver" --geometry 400x200+0+0 >"$work/receiver.log" &
pids+=($!)
wait_until "$tovik_patience" "the receiver is ready" grep -qs '^ready ' "$work/receiver.log"
wait_until "$tovik_patience" "the receiver floating clear of the keypad" receiver_clear

setxkbmap us >/dev/null 2>&1  # (it warns that the server is Xwayland)
keymap_dump "$work/before.xkb"
start_keypad "$tovik" env -u WAYLAND_DISPLAY
wait_until "$tovik_patience" "the keypad at ${keypad_at[*]}" keypad_placed
wait_for_bindings
# What it says, and only that: the one line on where its key events go.
said_only_xwayland() {
    [ "$(wc -l <"$work/keypad.stderr")" -eq 1 ] &&
        grep -q '^tovik: .*Xwayland.*key events reach only X11 applications' "$work/keypad.stderr"
}
said_only_xwayland || { cat "$work/keypad.stderr" >&2; fail "stderr is not the one line on Xwayland"; }

for locks in none numlock capslock; do
    echo "== locks: $locks"
    "$driver" --log "$work/receiver.log" --locks "$locks" --click-window "$keypad_window"
done
kill -0 "$keypad_pid" 2>/dev/null || fail "the keypad ended while it typed"
said_only_xwayland || { cat "$work/keypad.stderr" >&2; fail "the keypad wrote more to stderr"; }

kill -TERM "$keypad_pid"
wait_ended "$keypad_pid" "the keypad after SIGTERM"
[ "$ended_status" -eq $((128 + 15)) ] || fail "after SIGTERM the keypad ended with status $ended_status"
keymap_dump "$work/after.xkb"
cmp -s "$work/before.xkb" "$work/after.xkb" ||
    { diff "$work/before.xkb" "$work/after.xkb" >&2 || true; fail "the keymap was not restored"; }
echo "ok: on Xwayland the keypad typed every key and gave its keycodes back"
