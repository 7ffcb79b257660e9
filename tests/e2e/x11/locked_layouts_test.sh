#!/usr/bin/env bash
# Every key typed through the X11 keyboard on layouts whose locks choose the level: de(neo) with
# NumLock on, NumLock being its level-five lock (letters then give cursor keys, "*" gives ×),
# and tr with Caps Lock on, where the "i" key gives a dotted capital İ (function names must
# still arrive in ASCII, upper case). Each key's text exact, the lock in effect on every key
# event; the keymap as before at the end.
# Runs inside tests/e2e/harness/x-session.sh.
#
#   locked_layouts_test.sh RECEIVER DRIVER
set -euo pipefail
receiver=$1
driver=$2
# shellcheck source=tests/e2e/harness/processes.sh
source "$(dirname "$0")/../harness/processes.sh"
# shellcheck source=tests/e2e/harness/waits.sh
source "$(dirname "$0")/../harness/waits.sh"

"$receiver" >"$work/receiver.log" &
pids+=($!)

# setxkbmap's arguments and the lock to set.
cases=("de -variant neo|numlock" "tr|capslock")
for entry in "${cases[@]}"; do
    echo "== layout ${entry%|*}, ${entry#*|} on"
    read -ra layout <<<"${entry%|*}"
    setxkbmap -layout "${layout[@]}"
    xkbcomp -xkb "$DISPLAY" "$work/before.xkb" 2>/dev/null
    "$driver" --log "$work/receiver.log" --locks "${entry#*|}"
    xkbcomp -xkb "$DISPLAY" "$work/after.xkb" 2>/dev/null
    cmp -s "$work/before.xkb" "$work/after.xkb" ||
        { diff "$work/before.xkb" "$work/after.xkb" >&2 || true; fail "the keymap was not restored"; }
done
setxkbmap us
