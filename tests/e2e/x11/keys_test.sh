#!/usr/bin/env bash
# Every key of the keypad typed through the X11 keyboard into a focused receiver, with NumLock
# off and on and with Caps Lock on; spare keycodes given back at exit, and a crashed run's
# leftover reused and given back by the next run; on every layout of layout_tables.sh, every
# key's text; with no keycode free, the layout's keypad keys standing in, said once on stderr.
# Runs inside tests/e2e/harness/x-session.sh.
#
#   keys_test.sh RECEIVER DRIVER
set -euo pipefail
receiver=$1
driver=$2
# shellcheck source=tests/e2e/harness/processes.sh
source "$(dirname "$0")/../harness/processes.sh"
# shellcheck source=tests/e2e/harness/waits.sh
source "$(dirname "$0")/../harness/waits.sh"

keymap() { xkbcomp -xkb "$DISPLAY" "$1" 2>/dev/null; }
# The keycodes that give only one keypad symbol, as "keycode symbol" lines.
keypad_keycodes() {
    xmodmap -pke | awk '$4 ~ /^KP_([0-9]|Decimal)$/ { n = 0; for (i = 4; i <= NF; i++) if ($i != $4 && $i != "NoSymbol") n++; if (n == 0) print $2, $4 }'
}

setxkbmap us
keymap "$work/before.xkb"
"$receiver" >"$work/receiver.log" &
pids+=($!)

echo "== NumLock off, keypad keys bound before the first key"
"$driver" --log "$work/receiver.log" --locks none
echo "== NumLock on"
"$driver" --log "$work/receiver.log" --locks numlock
echo "== Caps Lock on, keypad keys bound on demand"
"$driver" --log "$work/receiver.log" --locks capslock --bind-on-demand

keymap "$work/after.xkb"
cmp -s "$work/before.xkb" "$work/after.xkb" ||
    { diff "$work/before.xkb" "$work/after.xkb" >&2 || true; fail "the keymap was not restored"; }
echo "ok: keymap restored"

echo "== a crashed run's leftover keycodes are reused and given back"
"$driver" --exit-without-cleanup
keymap "$work/leftover.xkb"
keypad_keycodes >"$work/keypad-leftover"
! cmp -s "$work/before.xkb" "$work/leftover.xkb" || fail "the crashed run left no binding"
start=$(wc -l <"$work/receiver.log")
"$driver" --log "$work/receiver.log" --locks none
keymap "$work/after-reuse.xkb"
cmp -s "$work/before.xkb" "$work/after-reuse.xkb" ||
    { diff "$work/before.xkb" "$work/after-reuse.xkb" >&2 || true; fail "the leftover was not given back"; }
# Every keypad digit that arrived came from a leftover keycode.
tail -n "+$((start + 1))" "$work/receiver.log" |
    awk '/^KeyPress/ && / keysym=KP_[0-9] / { sub("keycode=", "", $2); sub("keysym=", "", $4); print $2, $4 }' |
    sort -u >"$work/keypad-used"
[ -s "$work/keypad-used" ] || fail "no keypad digit arrived"
comm -23 "$work/keypad-used" <(sort -u "$work/keypad-leftover") >"$work/not-reused"
[ ! -s "$work/not-reused" ] || { cat "$work/not-reused" >&2; fail "keypad digits not sent on the leftover keycodes"; }
echo "ok: leftover reused"

# Every key's text on other layouts (layout_tables.sh).
# shellcheck source=tests/e2e/x11/layout_tables.sh
source "$(dirname "$0")/layout_tables.sh"
for entry in "${layouts[@]}"; do
    echo "== layout $entry"
    mapfile -t layout < <(layout_args "$entry")
    mapfile -t group < <(group_args "$entry")
    setxkbmap "${layout[@]}"
    "$driver" --log "$work/receiver.log" --locks none "${group[@]}"
done
setxkbmap us

echo "== no free keycode: the layout's keypad keys stand in, and stderr says so once"
# Every empty keycode given a symbol the keypad never sends.
xmodmap -pke | awk 'NF == 3 { print "keycode " $2 " = F35" }' >"$work/fill.xmodmap"
[ -s "$work/fill.xmodmap" ] || fail "the map had no empty keycode to fill"
xmodmap "$work/fill.xmodmap"
"$driver" --log "$work/receiver.log" --locks numlock 2>"$work/driver.stderr"
[ "$(grep -c "keypad digits go out on the layout's keypad keys" "$work/driver.stderr")" -eq 1 ] ||
    { cat "$work/driver.stderr" >&2; fail "no single line said what the missing keycodes cost"; }
setxkbmap us
