#!/usr/bin/env bash
# In a headless GNOME, the two ways the portal's keyboard goes away while the keypad runs, each
# with its one line on stderr and the keypad still up, typing through XTest from then on:
#   refused  the dialog answered with Escape: the click made while it was open is dropped, and
#            said so
#   ended    the dialog accepted, a key typed through the portal, then the portal ends (its
#            process stopped), which takes the session with it. (The portal's Closed signal
#            comes when mutter stops the session, which only GNOME Shell's own stop asks for:
#            headless mutter has no shell, and a Close asked of xdg-desktop-portal-gnome
#            stops the session without a word to the portal.)
#   backend  as ended, but the portal's backend (xdg-desktop-portal-gnome) ends: the portal
#            itself goes on, sends no Closed and takes keys without a word
# Runs inside tests/e2e/harness/desktop-session.sh gnome.
#
#   portal_end_test.sh refused|ended|backend TOVIK RECEIVER KEYS PROBE
case=$1 TOVIK=$2 RECEIVER=$3 KEYS=$4 PROBE=$5
# shellcheck source=tests/e2e/portal/lib.sh
. "$(dirname "$0")/lib.sh"

# The process that owns a name on the session bus: the portal the bus started for the keypad,
# or its backend.
owner_pid() {  # NAME
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID "$1" |
        sed -n 's/^(uint32 \([0-9]*\),)$/\1/p'
}

start_keys
start_receiver
start_keypad
wait_until "$tovik_patience" "the portal's dialog to take the focus" dialog_open
case $case in
    refused)
        click_key Label2:0
        refuse_consent
        said '^tovik: remote interaction was not allowed (the user declined): 1 waiting clicks dropped, and key events now reach only X11 applications$' ||
            fail "the refusal was not said as it should be"
        ;;
    ended | backend)
        accept_consent
        wait_until "$tovik_patience" "the focus back on the receiver" \
            line_after "$(last_line_of '^FocusOut' "$work/receiver.log")" '^FocusIn' "$work/receiver.log"
        from=$(lines_in "$work/receiver.log")
        click_key Label2:6
        expect_typed "$from" 7 "a key through the portal" || fail "the portal typed no key"
        if [ "$case" = ended ]; then
            name=org.freedesktop.portal.Desktop reason='.*'
        else
            name=org.freedesktop.impl.portal.desktop.gnome reason="the desktop portal's backend ended"
        fi
        portal=$(owner_pid "$name")
        [ -n "$portal" ] || fail "no process owns $name on the session bus"
        kill "$portal"
        wait_until "$tovik_patience" "the keypad to say that remote interaction ended" \
            said "^tovik: remote interaction ended ($reason): key events now reach only X11 applications\$"
        ;;
    *) fail "unknown case $case" ;;
esac
# From now on the keypad types with XTest, which no Wayland window gets; it runs on.
from=$(lines_in "$work/receiver.log")
click_key Label2:1
keypad_up
[ "$(wc -l <"$work/tovik.stderr")" -eq "$([ "$case" = refused ] && echo 3 || echo 4)" ] ||
    fail "the keypad said more than it should"
echo "ok: $case: the keypad said so in one line and runs on"
