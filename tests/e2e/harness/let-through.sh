# shellcheck shell=bash
# Sourced by the sessions that run their command as the user nobody (sway and the desktops
# refuse root): that user and the session's runtime folder, and the folders let through. The
# command and the build it uses may lie below a folder only root may enter (a
# clone in a folder of mktemp's): while sessions run, such folders let others pass through
# (o+x: no listing), and get their own mode back when the last session that needed them ends.
# Sessions run side by side, so the folders opened are kept in one table for all of them, a
# line "MODE PID,PID... FOLDER" each, read and written under a lock.
let_through_table=/tmp/tovik-let-through
# session_as_nobody: under root, as_user is the command that runs a program as the user nobody
# (empty otherwise), and X's socket folder is made, should no X server have made it yet, open to
# all as X servers make it; run is the session's runtime folder, 0700 and that user's;
# let_through_opened is unset until let_command_through opens folders.
session_as_nobody() {
    as_user=()
    if [ "$(id -u)" -eq 0 ]; then
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        [ -d /tmp/.X11-unix ] || { mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix; }
    fi
    let_through_opened=
    run=$(mktemp -d)
    chmod 700 "$run"
    [ ${#as_user[@]} -eq 0 ] || chown 65534:65534 "$run"
}
# let_command_through ARGS...: let_through for the working folder and for each argument that
# names an existing absolute path (the command, its programs); let_through_opened set, so the
# session's cleanup ends with a bare let_through.
let_command_through() {
    local needed=("$PWD/.") argument
    for argument in "$@"; do
        case $argument in /*) [ ! -e "$argument" ] || needed+=("$argument") ;; esac
    done
    let_through "${needed[@]}"
    # shellcheck disable=SC2034  # read by the sourcing session's cleanup
    let_through_opened=1
}
# let_through [PATH...]: this session (its pid) needs just the folders above each PATH (none:
# it ends).
let_through() {
    local folder folders=()
    for folder in "$@"; do
        folder=$(dirname "$(readlink -f "$folder")")
        while [ "$folder" != / ]; do folders+=("$folder"); folder=$(dirname "$folder"); done
    done
    (
        flock 9
        touch "$let_through_table"
        local mode pids pid live entry kept=() listed=()
        while read -r mode pids folder; do
            [ -n "$folder" ] || continue
            live=()
            for pid in ${pids//,/ }; do
                [ "$pid" != $$ ] && [ -e "/proc/$pid" ] && live+=("$pid")
            done
            for entry in "${folders[@]}"; do
                [ "$entry" != "$folder" ] || { live+=($$); listed+=("$folder"); break; }
            done
            if [ ${#live[@]} -gt 0 ]; then
                kept+=("$mode $(IFS=,; echo "${live[*]}") $folder")
            else
                chmod "$mode" "$folder"
            fi
        done <"$let_through_table"
        for folder in "${folders[@]}"; do
            for entry in "${listed[@]}"; do [ "$entry" != "$folder" ] || continue 2; done
            mode=$(stat -c %a "$folder")
            [ $((8#$mode & 1)) -eq 0 ] || continue
            chmod o+x "$folder"
            kept+=("$mode $$ $folder")
            listed+=("$folder")
        done
        for entry in "${kept[@]}"; do echo "$entry"; done >"$let_through_table.new"
        mv "$let_through_table.new" "$let_through_table"
    ) 9>"$let_through_table.lock"
}
