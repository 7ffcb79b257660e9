#!/usr/bin/env bash
# The sessions run as nobody, started by root, against what another user put in /tmp first:
# a table of folders to let through naming a root binary, its lock and its new copy linked to
# root's files, and an X lock naming a root process. A session under sway, whose command (as
# nobody) also points the session's display at that lock, changes none of them, stops nothing
# of root's, and gives its folders their modes back. A holder killed with SIGKILL gets its
# folders back by its warden, or, the warden killed too, by the next holder to come; a folder
# two holders need stays open until the second ends.
# /tmp is a folder of the test's own (a mount namespace of its own): the names planted there
# are the ones the harness once used, and no other run on the machine sees them.
#
#   root_paths_test.sh HARNESS-FOLDER
set -euo pipefail
harness=$(cd "$1" && pwd)
if [ "${2:-}" != --inside ]; then
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: the sessions let folders through only under root"; exit 77; }
    command -v sway >/dev/null || { echo "SKIP: no sway"; exit 77; }
    unshare --mount --propagation private true 2>/dev/null ||
        { echo "SKIP: no mount namespace may be made here"; exit 77; }
    [ -d /mnt ] || { echo "SKIP: no /mnt to keep the real /tmp in view on"; exit 77; }
    # Outside /tmp, which the test replaces, and below no folder another run may let through
    # (a clone's or build's own), so that every folder its sessions let through is the test's
    # alone; the table of folders let through, one of the test's own, where only root may write.
    scratch=$(mktemp -d -p /var/lib tovik-root-paths.XXXXXX)
    table=$(mktemp -d -p /var/lib tovik-let-through-test.XXXXXX)
    trap 'rm -rf "$scratch" "$table"' EXIT
    status=0
    TOVIK_TEST_SCRATCH=$scratch TOVIK_LET_THROUGH_FOLDER=$table \
        unshare --mount --propagation private "$0" "$harness" --inside || status=$?
    exit $status
fi

scratch=$TOVIK_TEST_SCRATCH
mkdir -m 1777 "$scratch/tmp"
# A clone under /tmp would go from view with it: the real /tmp is kept in view on /mnt (a tmpfs
# of this namespace's own), and the clone's top folder is put back in place from there.
if [[ $harness == /tmp/?* ]]; then
    top=${harness#/tmp/}
    top=${top%%/*}
    mount -t tmpfs -o mode=700 tovik-outer /mnt
    mkdir /mnt/outer-tmp
    mount --bind /tmp /mnt/outer-tmp
    mount --bind "$scratch/tmp" /tmp
    mkdir "/tmp/$top"
    mount --bind "/mnt/outer-tmp/$top" "/tmp/$top"
else
    mount --bind "$scratch/tmp" /tmp
fi
# The holders below let their working folder through too: the test's own.
cd "$scratch"
# shellcheck source=tests/e2e/harness/processes.sh
source "$harness/processes.sh"
# shellcheck source=tests/e2e/harness/waits.sh
source "$harness/waits.sh"
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# Root's files the plants point at, and the folders only root may enter that the command lies in.
victims=$scratch/victims
mkdir -m 755 "$victims"
echo "root's own" >"$victims/lock-target"
echo "root's own" >"$victims/new-target"
cp /bin/true "$victims/binary"
chmod 755 "$victims/binary"
locked=$scratch/locked
mkdir -m 700 "$locked" "$locked/a" "$locked/b" "$locked/c"
: >"$locked/b/file"
: >"$locked/c/file"
chmod 700 "$scratch"
sleep infinity &
root_sleep=$!
pids+=("$root_sleep")

"${as_nobody[@]}" sh -c '
    echo "4755 999999999 $1" >/tmp/tovik-let-through
    ln -s "$2" /tmp/tovik-let-through.lock
    ln -s "$3" /tmp/tovik-let-through.new
    echo "      $4" >/tmp/.X77-lock
' - "$victims/binary" "$victims/lock-target" "$victims/new-target" "$root_sleep"
# The command, run as nobody in the session: what it may change of the session, it changes.
cat >"$locked/a/command" <<'EOF'
#!/bin/sh
echo DISPLAY=:77 >"$XDG_RUNTIME_DIR/session"
echo "command ran"
EOF
chmod 755 "$locked/a/command"

# snapshot: every mode, owner and content the session must leave as it found them (a file
# gone shows as the error saying so).
snapshot() {
    stat -c '%a %u %F %n' "$scratch" "$locked" "$locked/a" "$locked/b" "$locked/c" "$victims"/* \
        /tmp/tovik-let-through /tmp/tovik-let-through.lock /tmp/tovik-let-through.new /tmp/.X77-lock 2>&1
    md5sum "$victims"/* /tmp/tovik-let-through /tmp/.X77-lock 2>&1
    readlink /tmp/tovik-let-through.lock /tmp/tovik-let-through.new 2>&1
    true
}
before=$(snapshot)
(cd "$locked/a" && "$harness/sway-session.sh" --xwayland -- "$locked/a/command") >"$work/session.out" 2>&1 ||
    { cat "$work/session.out" >&2; fail "the session failed"; }
grep -qx "command ran" "$work/session.out" || { cat "$work/session.out" >&2; fail "the command did not run as nobody"; }
after=$(snapshot)
[ "$before" = "$after" ] || fail "the session changed what it should have left:" \
    "$(diff <(echo "$before") <(echo "$after"))"
kill -0 "$root_sleep" 2>/dev/null || fail "the session's cleanup killed root's process named in a planted X lock"

# holder FOLDER: a shell that lets FOLDER's path through, then is that pid still (exec sleep);
# holder_pid names it once it has.
holder() {
    rm -f "$work/holder.ready"
    # shellcheck disable=SC2016  # expanded by the holder's shell
    bash -c 'source "$1/let-through.sh"; session_as_nobody; let_command_through "$2"; : >"$3"; exec sleep infinity' \
        - "$harness" "$1" "$work/holder.ready" &
    holder_pid=$!
    pids+=("$holder_pid")
    wait_until "$tovik_patience" "a holder to let $1 through" test -e "$work/holder.ready"
}
mode_is() { [ "$(stat -c %a "$1")" = "$2" ]; }
listed() { grep -q "[ ,]$1\." "$TOVIK_LET_THROUGH_FOLDER/table"; }

holder "$locked/b/file"
first=$holder_pid
mode_is "$locked/b" 701 || fail "a holder's folder not let through: $(stat -c %a "$locked/b")"
kill -s KILL "$first"
wait "$first" 2>/dev/null || true
wait_until "$tovik_patience" "the warden to give a SIGKILLed holder's folder its mode back" mode_is "$locked/b" 700

holder "$locked/b/file"
first=$holder_pid
holder "$locked/b/file"
second=$holder_pid
kill -s KILL "$first"
wait "$first" 2>/dev/null || true
wait_until "$tovik_patience" "the warden to let the first holder go" eval "! listed $first"
mode_is "$locked/b" 701 || fail "the second holder's folder lost its passage with the first holder"
kill -s KILL "$second"
wait "$second" 2>/dev/null || true
# The warden gives them back one by one, the deepest first.
for folder in "$locked/b" "$locked" "$scratch"; do
    wait_until "$tovik_patience" "the last holder's folder $folder to get its mode back" mode_is "$folder" 700
done

# A holder killed with its warden (the warden's session: it and its tail): the next holder to
# come mends what the dead one held.
holder "$locked/b/file"
first=$holder_pid
tail_pid=$(pgrep -xf "tail --pid=$first -f /dev/null") || fail "no warden waits for holder $first"
warden=$(ps -o sid= -p "$tail_pid" | tr -d ' ')
kill -s KILL -- "$first" "-$warden"
wait "$first" 2>/dev/null || true
wait_until "$tovik_patience" "the warden to end" ended "$tail_pid"
holder "$locked/c/file"
wait_until "$tovik_patience" "the next holder to give the dead holder's folder its mode back" mode_is "$locked/b" 700
mode_is "$locked" 701 || fail "the next holder's own folder not let through"
kill -s KILL "$holder_pid"
for folder in "$locked/c" "$locked" "$scratch"; do
    wait_until "$tovik_patience" "the next holder's folder $folder to get its mode back" mode_is "$folder" 700
done
echo "PASS: planted paths untouched, root's process kept, folders given back"
