# shellcheck shell=bash
# Sourced by the sessions that run their command as the user nobody (sway and the desktops
# refuse root): that user and the session's runtime folder, and the folders let through. The
# command and the build it uses may lie below a folder only root may enter (a
# clone in a folder of mktemp's): while sessions run, such folders let others pass through
# (o+x: no listing), and get their own mode back when the last session that needed them ends.
# Sessions of every clone on the machine run side by side and may need the same folders, so
# one table holds them for all, a line "MODE DEVICE:INODE HOLDER,HOLDER... FOLDER" each, read
# and written under a lock; a holder is a session's pid and start time, so that a pid used
# again holds nothing. Only sessions under root let folders through, and the table lies where
# only root may write: no other user can have made it, or its lock, first.
# A run whose /tmp is a mount namespace's own keeps a table of its own (TOVIK_LET_THROUGH_FOLDER,
# a folder of root's like the default): the same path names another folder in there, and one
# table for both would have each side let go of what the other holds.
let_through_folder=${TOVIK_LET_THROUGH_FOLDER:-/var/lib/tovik-let-through}
# session_as_nobody: under root, as_user is the command that runs a program as the user nobody
# (empty otherwise), and X's socket folder is made, should no X server have made it yet, open to
# all as X servers make it; run is the session's runtime folder, 0700 and that user's;
# let_through_opened is unset until let_command_through opens folders.
session_as_nobody() {
    as_user=()
    if [ "$(id -u)" -eq 0 ]; then
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        # Made without -p and changed only once made here: never what another user put there.
        if [ ! -e /tmp/.X11-unix ] && mkdir /tmp/.X11-unix 2>/dev/null; then
            chmod 1777 /tmp/.X11-unix
        fi
    fi
    let_through_opened=
    run=$(mktemp -d)
    chmod 700 "$run"
    [ ${#as_user[@]} -eq 0 ] || chown 65534:65534 "$run"
}
# let_command_through ARGS...: let_through for the working folder and for each argument that
# names an existing absolute path (the command, its programs); let_through_opened set, so the
# session's cleanup ends with let_through_end. Should the session end without its cleanup
# (SIGKILL), a warden gives the modes back within a second of its end (tail --pid looks once a
# second); the warden runs in a session of its own, so that a signal to the test's process
# group leaves it. Where it was ended as well, the next session to start or end mends them.
let_command_through() {
    local needed=("$PWD/.") argument
    for argument in "$@"; do
        case $argument in /*) [ ! -e "$argument" ] || needed+=("$argument") ;; esac
    done
    let_through_holder=$(process_identity $$)
    let_through "$let_through_holder" "${needed[@]}"
    # shellcheck disable=SC2016  # expanded by the warden's shell
    setsid bash -c 'tail --pid="$1" -f /dev/null; source "$2"; let_through "$3"' \
        - $$ "${BASH_SOURCE[0]}" "$let_through_holder" </dev/null >/dev/null 2>&1 &
    let_through_warden=$(process_identity $!)
    # shellcheck disable=SC2034  # read by the sourcing session's cleanup
    let_through_opened=1
}
# let_through_end: this session needs no folder any more; its warden, still the process it
# started, is stopped (setsid made it the leader of a process group of its own, its tail
# included).
let_through_end() {
    let_through "$let_through_holder"
    [ "$(process_identity "${let_through_warden%.*}")" != "$let_through_warden" ] ||
        kill -- "-${let_through_warden%.*}" 2>/dev/null || true
}
# process_identity PID: "PID.START", START the process's start time (field 22 of its stat),
# which a later process given the same pid does not share; fails for a process gone.
process_identity() {
    local stat fields
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    read -ra fields <<<"${stat##*) }"
    echo "$1.${fields[19]}"
}
# let_through_table_folder: the table's folder, made 0700 should it not be there; fails, saying
# why, unless it and every folder above it are root's (or the runner's) and writable by no one
# else.
let_through_table_folder() {
    [ -e "$let_through_folder" ] || mkdir -m 700 "$let_through_folder" 2>/dev/null || true
    local folder=$let_through_folder owner mode
    [ "$(stat -c %a "$folder" 2>/dev/null)" = 700 ] ||
        { echo "let-through: $folder is not a folder of mode 700" >&2; return 1; }
    while :; do
        read -r owner mode < <(stat -c '%u %a' "$folder")
        if [ ! -d "$folder" ] || [ -L "$folder" ] || { [ "$owner" -ne 0 ] && [ "$owner" -ne "$(id -u)" ]; } ||
            [ $((8#$mode & 8#022)) -ne 0 ]; then
            echo "let-through: $folder could be another user's (owner $owner, mode $mode)" >&2
            return 1
        fi
        [ "$folder" != / ] || return 0
        folder=$(dirname "$folder")
    done
}
# let_through HOLDER [PATH...]: HOLDER needs just the folders above each PATH (none: it ends).
# Holders gone without a word are let go as well; a folder no live holder needs gets its mode
# back, unless it is no longer the folder that was let through (its device and inode).
let_through() {
    local holder=$1 folder folders=()
    shift
    for folder in "$@"; do
        folder=$(dirname "$(readlink -f "$folder")")
        while [ "$folder" != / ]; do folders+=("$folder"); folder=$(dirname "$folder"); done
    done
    let_through_table_folder || return 1
    (
        flock 9
        local table=$let_through_folder/table
        touch "$table"
        local mode node holders live entry kept=() listed=()
        while read -r mode node holders folder; do
            [ -n "$folder" ] || continue
            live=()
            for entry in ${holders//,/ }; do
                [ "$entry" != "$holder" ] && [ "$(process_identity "${entry%.*}")" = "$entry" ] &&
                    live+=("$entry")
            done
            for entry in "${folders[@]}"; do
                [ "$entry" != "$folder" ] || { live+=("$holder"); listed+=("$folder"); break; }
            done
            if [ ${#live[@]} -gt 0 ]; then
                kept+=("$mode $node $(IFS=,; echo "${live[*]}") $folder")
            elif [ "$(stat -c %d:%i "$folder" 2>/dev/null)" = "$node" ]; then
                chmod "$mode" "$folder"
            fi
        done <"$table"
        for folder in "${folders[@]}"; do
            for entry in "${listed[@]}"; do [ "$entry" != "$folder" ] || continue 2; done
            mode=$(stat -c %a "$folder")
            [ $((8#$mode & 1)) -eq 0 ] || continue
            chmod o+x "$folder"
            kept+=("$mode $(stat -c %d:%i "$folder") $holder $folder")
            listed+=("$folder")
        done
        for entry in "${kept[@]}"; do echo "$entry"; done >"$table.new"
        mv "$table.new" "$table"
    ) 9>"$let_through_folder/lock"
}
