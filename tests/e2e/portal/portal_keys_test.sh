#!/usr/bin/env bash
# In a headless GNOME, the X11 program types through the desktop portal into a GTK3 Wayland
# window: it says on stderr that it asks the desktop, two keys clicked while the portal's
# dialog is open are typed once the dialog is accepted (Space, Alt+S, as a person would), and
# then every key of the key fixture types its text, with NumLock off and on, and a burst of
# clicks types its keys whole and in order; the receiver keeps the focus throughout and the
# keypad stays above. Runs inside
# tests/e2e/harness/desktop-session.sh gnome.
#
#   portal_keys_test.sh TOVIK RECEIVER KEYS PROBE KEY_FIXTURE
TOVIK=$1 RECEIVER=$2 KEYS=$3 PROBE=$4 fixture=$5
# shellcheck source=tests/e2e/portal/lib.sh
. "$(dirname "$0")/lib.sh"

start_keys
start_receiver
start_keypad
wait_until "$tovik_patience" "the keypad to say that it asks the desktop" said '^tovik: asking the desktop'
wait_until "$tovik_patience" "the portal's dialog to take the focus" dialog_open
click_key Label2:0
click_key Label1:2
accept_consent
wait_until "$tovik_patience" "the focus back on the receiver" \
    line_after "$(last_line_of '^FocusOut' "$work/receiver.log")" '^FocusIn' "$work/receiver.log"
consented=$(last_line_of '^FocusIn' "$work/receiver.log")
said '(2 waiting clicks typed)' || fail "the keypad did not type the two clicks made before consent"
expect_typed "$((consented))" "1sum()" "the clicks made while the dialog was open" ||
    fail "the clicks made before consent did not arrive whole"

failures=0
for locks in none numlock; do
    echo "== NumLock: $locks"
    [ "$locks" = none ] || keys +ff7f -ff7f  # the seat's lock state is shared by every device
    keys_from_fixture "$fixture"
done
keys +ff7f -ff7f
burst_of_clicks
line_after "$consented" '^FocusOut' "$work/receiver.log" && fail "the receiver lost the focus"
keypad_up
[ "$failures" -eq 0 ] || fail "$failures keys typed something else"
[ "$(wc -l <"$work/tovik.stderr")" -eq 3 ] || fail "the keypad said more than it should"
echo "ok: through the portal every key typed its text into the Wayland receiver, which kept the focus"
