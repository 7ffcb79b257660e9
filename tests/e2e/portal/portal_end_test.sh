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
# Runs inside tests/e2e/harness/desktop-session.sh gnome.
#
#   portal_end_test.sh refused|ended TOVIK RECEIVER KEYS PROBE
case=$1 TOVIK=$2 RECEIVER=$3 KEYS=$4 PROBE=$5
# shellcheck source=tests/e2e/portal/lib.sh
. "$(dirname "$0")/lib.sh"

# The process of the portal the session bus started for the keypad.
portal_pid() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.portal.Desktop |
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
    ended)
        accept_consent
        wait_until "$tovik_patience" "the focus back on the receiver" \
            line_after "$(last_line_of '^FocusOut' "$work/receiver.log")" '^FocusIn' "$work/receiver.log"
        from=$(lines_in "$work/receiver.log")
        click_key Label2:6
        expect_typed "$from" 7 "a key through the portal" || fail "the portal typed no key"
        portal=$(portal_pid)
        [ -n "$portal" ] || fail "no portal process on the session bus"
        kill "$portal"
        wait_until "$tovik_patience" "the keypad to say that remote interaction ended" \
            said '^tovik: remote interaction ended (.*): key events now reach only X11 applications$'
        ;;
    *) fail "unknown case $case" ;;
esac
# From now on the keypad types with XTest, which no Wayland window gets; it runs on.
from=$(lines_in "$work/receiver.log")
click_key Label2:1
keypad_up
[ "$(wc -l <"$work/tovik.stderr")" -eq "$([ "$case" = ended ] && echo 4 || echo 3)" ] ||
    fail "the keypad said more than it should"
echo "ok: $case: the keypad said so in one line and runs on"
