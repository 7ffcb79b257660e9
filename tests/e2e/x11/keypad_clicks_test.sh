#!/usr/bin/env bash
# Every key of the real keypad window clicked with xdotool types its text into a focused
# receiver, NumLock off and on and Caps Lock on, the receiver keeping the focus throughout;
# the spare keycodes bound again after a keymap reload and given back when the keypad ends; a
# layout loaded and a group switched while it runs are followed; after a keypad killed with
# SIGKILL, the next one's clean end leaves the keymap as it was before the first.
# Runs inside tests/e2e/harness/x-session.sh.
#
#   keypad_clicks_test.sh RECEIVER DRIVER TOVIK
set -euo pipefail
receiver=$1
driver=$2
tovik=$3
# shellcheck source=tests/e2e/harness/processes.sh
source "$(dirname "$0")/../harness/processes.sh"
# shellcheck source=tests/e2e/harness/keypad-ready.sh
source "$(dirname "$0")/../harness/keypad-ready.sh"
# shellcheck source=tests/e2e/harness/waits.sh
source "$(dirname "$0")/../harness/waits.sh"
keymap() { xkbcomp -xkb "$DISPLAY" "$1" 2>/dev/null; }

setxkbmap us
keymap "$work/before.xkb"
"$receiver" >"$work/receiver.log" &
pids+=($!)
# Sets window to the keypad's; true once it is shown or the keypad has ended.
keypad_shown_or_ended() {
    window=$(xdotool search --onlyvisible --name '^Tovik$' 2>/dev/null | head -n 1)
    [ -n "$window" ] || ended "$tovik_pid"
}
# Starts the keypad; sets tovik_pid and window.
start_keypad() {
    "$tovik" 2>"$work/tovik.stderr" &
    tovik_pid=$!
    pids+=("$tovik_pid")
    wait_until "$tovik_patience" "the keypad window" keypad_shown_or_ended
    [ -n "$window" ] || fail "the keypad ended at start"
    keypad_wait_ready_x11 "$window" || fail "the keypad never became ready for input"
}
# Ends the keypad with signal $1 and waits (bounded) until it is gone.
end_keypad() {
    kill "-$1" "$tovik_pid"
    within "$tovik_patience" ended "$tovik_pid" ||
        fail "the keypad did not end on SIG$1 in $tovik_patience s"
    wait "$tovik_pid" 2>/dev/null || true
}

start_keypad

for locks in none numlock capslock; do
    echo "== locks: $locks"
    "$driver" --log "$work/receiver.log" --locks "$locks" --click-window "$window"
    # A keymap loaded while the keypad runs drops its spare keycodes: it must bind again.
    setxkbmap us
done

# A layout loaded and a group switched while the keypad runs: every key's text still.
echo "== layout de loaded while the keypad runs"
setxkbmap de
"$driver" --log "$work/receiver.log" --locks none --click-window "$window"
echo "== layouts us,ru, the second group locked while the keypad runs"
setxkbmap -layout us,ru
"$driver" --log "$work/receiver.log" --locks none --group 1 --click-window "$window"
setxkbmap us

end_keypad TERM
keymap "$work/after.xkb"
cmp -s "$work/before.xkb" "$work/after.xkb" ||
    { diff "$work/before.xkb" "$work/after.xkb" >&2 || true; fail "the keymap was not restored"; }
echo "ok: keymap restored after the keypad ended"

echo "== killed with SIGKILL, then a start and a clean end"
start_keypad
"$driver" --log "$work/receiver.log" --locks none --click-window "$window" \
    --expect Label2:0=1 --expect Label1:2=sum\(\)
end_keypad KILL
keymap "$work/killed.xkb"
! cmp -s "$work/before.xkb" "$work/killed.xkb" || fail "the killed keypad left no binding"
start_keypad
"$driver" --log "$work/receiver.log" --locks none --click-window "$window" --expect Label2:9=0
end_keypad TERM
keymap "$work/after-kill.xkb"
cmp -s "$work/before.xkb" "$work/after-kill.xkb" ||
    { diff "$work/before.xkb" "$work/after-kill.xkb" >&2 || true; fail "the killed keypad's keycodes were not given back"; }
echo "ok: keymap restored after a keypad killed and the next one ended"
