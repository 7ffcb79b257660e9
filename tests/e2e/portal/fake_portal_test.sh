#!/usr/bin/env bash
# The X11 program against a stand-in portal (tovik_fake_portal) on a session bus of its own, in a
# virtual X display (see fake_lib.sh): what no real desktop here shows.
#   1. the portal allows and hands out a restore token: the keypad asked with persist_mode 2
#      and no token, keeps the token in $XDG_STATE_HOME/tovik (file 0600, folder 0700), sends
#      "Sum" and "1" as the portal's keysyms in order (each character's own keysym, digits the
#      number row's); a burst of clicks ("Avrg", "Sum", "1", "2", one right after the other)
#      reaches the portal whole and in order, though the stand-in, as the real portal does,
#      passes on calls that overlap in another order; the session's Closed signal is one line
#      on stderr and the keypad runs on,
#      its keys from then on typed with XTest into the focused X11 window
#   2. the next start asks with that token; the portal declines: one line, and XTest types
# Runs inside tests/e2e/harness/x-session.sh, in dbus-run-session.
#
#   fake_portal_test.sh TOVIK PORTAL PROBE X11_RECEIVER
TOVIK=$1 PORTAL=$2 PROBE=$3 X11_RECEIVER=$4
# shellcheck source=tests/e2e/portal/fake_lib.sh
. "$(dirname "$0")/fake_lib.sh"
start_x11_receiver

echo "== allowed, with a restore token"
start_fake first allow token-one
start_keypad
wait_until "$tovik_patience" "the keypad to be told that remote interaction is allowed" \
    said '^tovik: remote interaction allowed'
grep -qx 'select types=1 persist_mode=2 restore_token=' "$work/first.log" ||
    fail "SelectDevices did not ask for the keyboard until revoked, without a token: $(grep select "$work/first.log")"
click_key Label1:2
click_key Label2:0
expected="0x73 1 0x73 0 0x75 1 0x75 0 0x6d 1 0x6d 0 0x28 1 0x28 0 0x29 1 0x29 0 0x31 1 0x31 0"
within "$tovik_patience" keys_are first "$expected " || fail "the portal got \"$(portal_keys first)\", not \"$expected\""
# The keys of each click wait for the portal's answers while the next clicks come.
click_key Label1:9
click_key Label1:2
click_key Label2:0
click_key Label2:1
expected="$expected $(keysyms_of 'average()sum()12')"
within "$tovik_patience" keys_are first "$expected" ||
    fail "after the burst the portal got \"$(portal_keys first)\", not \"$expected\""
[ "$(cat "$token_file")" = token-one ] || fail "the restore token was not kept in $token_file"
[ "$(stat -c %a "$token_file")" = 600 ] || fail "the token file has mode $(stat -c %a "$token_file")"
[ "$(stat -c %a "$XDG_STATE_HOME/tovik")" = 700 ] || fail "the token's folder is open to others"
tell first close
wait_until "$tovik_patience" "the keypad to say that the session was closed" said \
    '^tovik: remote interaction ended (the desktop closed the session): key events now reach only X11 applications$'
from=$(lines_in "$work/receiver.log")
click_key Label2:1
expect_typed "$from" 2 "a key after the session closed, through XTest" ||
    fail "XTest did not type once the session had closed"
keys_are first "$expected" || fail "a key went to the portal after its session closed"
keypad_up
[ "$(wc -l <"$work/tovik.stderr")" -eq 3 ] || fail "the keypad said more than it should"
stop "$tovik_pid" "${fake_pid[first]}"

echo "== the next start asks with that token; declined"
start_fake second decline
start_keypad
wait_until "$tovik_patience" "the keypad to be told that remote interaction was refused" said \
    '^tovik: remote interaction was not allowed (the user declined): 0 waiting clicks dropped, and key events now reach only X11 applications$'
grep -qx 'select types=1 persist_mode=2 restore_token=token-one' "$work/second.log" ||
    fail "SelectDevices did not pass the kept token: $(grep select "$work/second.log")"
from=$(lines_in "$work/receiver.log")
click_key Label2:0
expect_typed "$from" 1 "a key after the refusal, through XTest" ||
    fail "XTest did not type after the refusal"
keypad_up
[ -z "$(portal_keys second)" ] || fail "keys went to a portal that declined"
echo "ok: the restore token was kept and asked back; Closed and a refusal were each one line"
