#!/usr/bin/env bash
# In a virtual KDE Plasma session (KWin), the X11 program types through the desktop portal into
# a GTK3 Wayland window: the portal allows a program that is not sandboxed without a dialog,
# the keypad says that it asked and that it was allowed, every key of the key fixture types its
# text, and a burst of clicks types its keys whole and in order; the receiver keeps the focus throughout and KWin keeps the keypad above. Runs
# inside tests/e2e/harness/desktop-session.sh kde.
#
#   kde_portal_keys_test.sh TOVIK RECEIVER PROBE KEY_FIXTURE
TOVIK=$1 RECEIVER=$2 PROBE=$3 fixture=$4
# shellcheck source=tests/e2e/portal/lib.sh
. "$(dirname "$0")/lib.sh"

start_receiver
focused=$(last_line_of '^FocusIn' "$work/receiver.log")
start_keypad
wait_until "$tovik_patience" "the keypad to be told that remote interaction is allowed" \
    said '^tovik: remote interaction allowed'
failures=0
keys_from_fixture "$fixture"
burst_of_clicks
line_after "$focused" '^FocusOut' "$work/receiver.log" && fail "the receiver lost the focus"
keypad_up
[ "$failures" -eq 0 ] || fail "$failures keys typed something else"
[ "$(wc -l <"$work/tovik.stderr")" -eq 3 ] || fail "the keypad said more than it should"
echo "ok: through KDE's portal every key typed its text into the Wayland receiver, which kept the focus"
