#!/usr/bin/env bash
# In a virtual KDE Plasma session (KWin), the portal's backend (xdg-desktop-portal-kde) ends
# while the keypad types through the portal: the portal itself goes on, sends no Closed and
# takes keys without a word. The keypad says so in one line, runs on and types through XTest
# from then on. Runs inside tests/e2e/harness/desktop-session.sh kde.
#
#   kde_portal_backend_test.sh TOVIK RECEIVER PROBE
TOVIK=$1 RECEIVER=$2 PROBE=$3
# shellcheck source=tests/e2e/portal/lib.sh
. "$(dirname "$0")/lib.sh"

start_receiver
start_keypad
wait_until "$tovik_patience" "the keypad to be told that remote interaction is allowed" \
    said '^tovik: remote interaction allowed'
from=$(lines_in "$work/receiver.log")
click_key Label2:6
expect_typed "$from" 7 "a key through the portal" || fail "the portal typed no key"
backend=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.impl.portal.desktop.kde |
    sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
[ -n "$backend" ] || fail "no process owns the KDE backend's name"
kill "$backend"
wait_until "$tovik_patience" "the keypad to say that remote interaction ended" said \
    "^tovik: remote interaction ended (the desktop portal's backend ended): key events now reach only X11 applications\$"
click_key Label2:1  # through XTest, which no Wayland window gets
keypad_up
[ "$(wc -l <"$work/tovik.stderr")" -eq 4 ] || { cat "$work/tovik.stderr" >&2; fail "the keypad said more than it should"; }
echo "ok: the backend's end was said in one line and the keypad runs on"
