# shellcheck shell=bash
# openbox_wait_answering SECONDS: waits until openbox handles what it is asked. openbox sets its
# check window on the root early in its start, and a request that reaches it before its event
# loop runs can wait unhandled until some later event wakes it: under load the keypad and the
# receiver were left unmapped for minutes. So it is asked to change the number of desktops,
# again every tenth of a second until it has, and then back: each request is a new event, which
# wakes it. Returns 1 when openbox has not answered within SECONDS.
openbox_desktops() { xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | sed -n 's/.* = //p'; }
openbox_wait_answering() {
    local deadline=$((SECONDS + $1)) desktops target
    until desktops=$(openbox_desktops) && [ -n "$desktops" ]; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
    for target in $((desktops + 1)) "$desktops"; do
        until [ "$(openbox_desktops)" = "$target" ]; do
            [ "$SECONDS" -lt "$deadline" ] || return 1
            xdotool set_num_desktops "$target"
            sleep 0.1
        done
    done
}
