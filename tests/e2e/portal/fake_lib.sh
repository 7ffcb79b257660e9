# shellcheck shell=bash
# Shared by the tests against the stand-in portal (tovik_fake_portal), which run inside
# tests/e2e/harness/x-session.sh, in dbus-run-session: WAYLAND_DISPLAY names no compositor (a
# Wayland session without the wlroots protocols), the token kept in the test's folder, the
# focused window an X11 receiver that only the keypad's XTest keys reach (the portal's go to
# the stand-in's log). Tests set TOVIK, PORTAL, PROBE and X11_RECEIVER first.
# shellcheck source=tests/e2e/portal/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export WAYLAND_DISPLAY=/nonexistent/tovik-wayland XDG_STATE_HOME=$work/state
# shellcheck disable=SC2034 # for the tests that source this
token_file=$XDG_STATE_HOME/tovik/portal-restore-token

start_x11_receiver() {
    "$X11_RECEIVER" --geometry 1024x768+0+0 >"$work/receiver.log" 2>"$work/receiver.err" &
    pids+=($!)
    wait_until "$tovik_patience" "the X11 receiver to have the focus" grep -q '^ready ' "$work/receiver.log"
}

# start_fake NAME ARGS...: a stand-in (tovik_fake_portal ARGS) on the bus, its log NAME.log,
# its pid in fake_pid[NAME], its commands given by tell NAME.
declare -A fake_pid fake_fd
start_fake() {
    local name=$1 fd
    shift
    mkfifo "$work/$name.in"
    "$PORTAL" "$@" <"$work/$name.in" >"$work/$name.log" 2>"$work/$name.err" &
    # shellcheck disable=SC2034 # for the tests that source this
    fake_pid[$name]=$!
    pids+=("$!")
    exec {fd}>"$work/$name.in"
    fake_fd[$name]=$fd
    wait_until "$tovik_patience" "the stand-in $name on the bus" grep -qx ready "$work/$name.log"
}
tell() { echo "$2" >&"${fake_fd[$1]}"; }  # NAME COMMAND
logged() { grep -qx -- "$2" "$work/$1.log"; }  # NAME LINE
stop() {  # PID...
    kill "$@"
    wait "$@" 2>/dev/null || true
}
# The keysyms the stand-in NAME got, "KEYSYM STATE" a line, on one line.
portal_keys() { sed -n 's/^key //p' "$work/$1.log" | tr '\n' ' '; }
# The portal's keysyms for TEXT (printable ASCII), as portal_keys gives them: each character's
# press and release.
keysyms_of() {  # TEXT
    local i code
    for ((i = 0; i < ${#1}; i++)); do
        printf -v code '0x%x' "'${1:i:1}"
        printf '%s 1 %s 0 ' "$code" "$code"
    done
}
keys_are() { [ "$(portal_keys "$1")" = "$2" ]; }  # NAME "KEYSYM STATE ... "
said_lines() { wc -l <"$work/tovik.stderr"; }
