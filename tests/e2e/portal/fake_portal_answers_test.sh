#!/usr/bin/env bash
# The X11 program against the stand-in portal (see fake_lib.sh), one case of what the portal's
# side may do:
#   forged          another bus client answers the keypad's Start request, granting the keyboard
#                   with a token of its own, closes the session and says the portal is gone (to
#                   every match and to the keypad alone) before the portal declines: only the
#                   portal's answer counts, no token is kept
#   second_response after the grant the portal answers Start again, declining: one line, the
#                   session given back, XTest types from then on
#   silent_probe    the portal takes the question whether it offers a keyboard and does not
#                   answer: the window shows and is ready meanwhile, and the keypad asks the
#                   desktop once the answer comes
#   close_on_signal SIGTERM, SIGINT and SIGHUP each end the keypad with the session given back
#                   (Session.Close)
#   display_lost    the keypad's X server ends: the session is given back before the keypad ends
#   backend_ended   the portal's backend that offers remote interaction ends (the portal itself
#                   says nothing): one line, XTest types from then on; another backend's end
#                   changes nothing
#   dead_key        on a German layout "^" is a dead key alone: it goes as dead_circumflex and
#                   Space, without a word
#   no_portal       no portal with a keyboard on the bus (the system's xdg-desktop-portal, where
#                   installed, starts there without a backend that has one): the keypad says
#                   so in one line and XTest types
#   token_paths     XDG_STATE_HOME a symlink loop, then 5,000 characters long: one line naming
#                   the token's file, and the keypad asks and types without a token
# Runs inside tests/e2e/harness/x-session.sh, in dbus-run-session.
#
#   fake_portal_answers_test.sh CASE TOVIK PORTAL PROBE X11_RECEIVER
case=$1 TOVIK=$2 PORTAL=$3 PROBE=$4 X11_RECEIVER=$5
# shellcheck source=tests/e2e/portal/fake_lib.sh
. "$(dirname "$0")/fake_lib.sh"
start_x11_receiver

allowed='^tovik: remote interaction allowed'
# XTest types the next click into the X11 receiver, and the portal NAME gets no more keys.
xtest_types_next() {  # NAME
    local keys from
    keys=$(portal_keys "$1")
    from=$(lines_in "$work/receiver.log")
    click_key Label2:1
    expect_typed "$from" 2 "a key through XTest" || fail "XTest did not type the next key"
    [ "$(portal_keys "$1")" = "$keys" ] || fail "a key went to the portal after it was left"
}
one="0x31 1 0x31 0 "  # what Label2:0 sends through the portal

case $case in
    forged)
        start_fake portal hold token-real
        start_keypad
        wait_until "$tovik_patience" "the Start request" logged portal start
        tell portal forge
        wait_until "$tovik_patience" "the forged answer sent" logged portal forged
        tell portal "respond 1"
        wait_until "$tovik_patience" "the keypad to be told of the refusal" said \
            '^tovik: remote interaction was not allowed (the user declined): 0 waiting clicks dropped, and key events now reach only X11 applications$'
        ! said "$allowed" || fail "another client's answer was taken for the portal's"
        [ ! -e "$token_file" ] || fail "another client's token was kept: $(cat "$token_file")"
        xtest_types_next portal
        [ "$(said_lines)" -eq 2 ] || fail "the keypad said more than it should"
        ;;
    second_response)
        start_fake portal allow token-one
        start_keypad
        wait_until "$tovik_patience" "the keypad to be allowed" said "$allowed"
        click_key Label2:0
        within "$tovik_patience" keys_are portal "$one" || fail "the portal got \"$(portal_keys portal)\""
        tell portal "respond 1"
        wait_until "$tovik_patience" "the keypad to say that remote interaction ended" said \
            '^tovik: remote interaction ended (the user declined): key events now reach only X11 applications$'
        wait_until "$tovik_patience" "the session given back" logged portal "session close"
        xtest_types_next portal
        [ "$(said_lines)" -eq 3 ] || fail "the keypad said more than it should"
        ;;
    silent_probe)
        start_fake portal silent
        start_keypad  # shown and ready for input with the question unanswered
        wait_until "$tovik_patience" "the question to reach the portal" logged portal "probe held"
        ! said . || fail "the keypad said \"$(cat "$work/tovik.stderr")\" before the portal answered"
        tell portal answer
        wait_until "$tovik_patience" "the keypad to ask the desktop" said '^tovik: asking the desktop'
        wait_until "$tovik_patience" "the keypad to be allowed" said "$allowed"
        click_key Label2:0
        within "$tovik_patience" keys_are portal "$one" || fail "the portal got \"$(portal_keys portal)\""
        ;;
    close_on_signal)
        for signal in TERM INT HUP; do
            start_fake "$signal" allow
            start_keypad
            wait_until "$tovik_patience" "the keypad to be allowed" said "$allowed"
            kill -s "$signal" "$tovik_pid"
            wait_until "$tovik_patience" "Session.Close after SIG$signal" logged "$signal" "session close"
            wait "$tovik_pid" 2>/dev/null || true
            stop "${fake_pid[$signal]}"
            echo "ok   SIG$signal: the session was given back"
        done
        ;;
    display_lost)
        # shellcheck source=tests/e2e/harness/xvfb.sh
        . "$(dirname "$0")/../harness/xvfb.sh"
        xvfb_start -screen 0 1024x768x24  # the keypad's own, without a window manager
        start_fake portal allow
        "$TOVIK" 2>"$work/tovik.stderr" &
        tovik_pid=$!
        pids+=("$tovik_pid")
        wait_until "$tovik_patience" "the keypad to be allowed" said "$allowed"
        stop "$xvfb_pid"
        wait_until "$tovik_patience" "Session.Close after the display's end" logged portal "session close"
        status=0
        wait "$tovik_pid" || status=$?
        [ "$status" -eq 1 ] || fail "the keypad ended with status $status"
        said '^tovik: the connection to the X display was lost$' || fail "the display's loss was not said"
        ;;
    backend_ended)
        start_fake other backend other
        start_fake remote backend remote
        start_fake portal allow
        start_keypad
        wait_until "$tovik_patience" "the keypad to be allowed" said "$allowed"
        wait_until "$tovik_patience" "the keypad to look at the backends" \
            eval 'logged remote introspected && logged other introspected'
        stop "${fake_pid[other]}"
        click_key Label2:0
        within "$tovik_patience" keys_are portal "$one" ||
            fail "after another backend ended the portal got \"$(portal_keys portal)\""
        stop "${fake_pid[remote]}"
        wait_until "$tovik_patience" "the keypad to say that remote interaction ended" said \
            "^tovik: remote interaction ended (the desktop portal's backend ended): key events now reach only X11 applications$"
        xtest_types_next portal
        [ "$(said_lines)" -eq 3 ] || fail "the keypad said more than it should"
        ;;
    dead_key)
        setxkbmap de
        start_fake portal allow
        start_keypad
        wait_until "$tovik_patience" "the keypad to be allowed" said "$allowed"
        click_key Label1:0
        click_key Label2:0
        expected="0xfe52 1 0xfe52 0 0x20 1 0x20 0 $one"
        within "$tovik_patience" keys_are portal "$expected" ||
            fail "\"^\" then \"1\" on de went as \"$(portal_keys portal)\", not \"$expected\""
        [ "$(said_lines)" -eq 2 ] || fail "the keypad said more than it should"
        ;;
    no_portal)
        start_keypad
        wait_until "$tovik_patience" "the keypad to say that the desktop offers no keyboard" said \
            '^tovik: the desktop offers no remote interaction (.*): key events reach only X11 applications (0 waiting clicks dropped)$'
        from=$(lines_in "$work/receiver.log")
        click_key Label2:1
        expect_typed "$from" 2 "a key through XTest" || fail "XTest did not type"
        [ "$(said_lines)" -eq 1 ] || fail "the keypad said more than it should"
        ;;
    token_paths)
        ln -s "$work/loop" "$work/loop"
        for XDG_STATE_HOME in "$work/loop/state" "$work/$(printf 'x%.0s' {1..5000})"; do
            start_fake "portal${#XDG_STATE_HOME}" allow token-one
            start_keypad
            wait_until "$tovik_patience" "the keypad to be allowed" said "$allowed"
            click_key Label2:0
            within "$tovik_patience" keys_are "portal${#XDG_STATE_HOME}" "$one" ||
                fail "the portal got \"$(portal_keys "portal${#XDG_STATE_HOME}")\""
            keypad_up
            [ "$(grep -c "^tovik: .* the desktop's restore token in $XDG_STATE_HOME/tovik/portal-restore-token: " \
                "$work/tovik.stderr")" -eq 1 ] && [ "$(said_lines)" -eq 3 ] ||
                { cat "$work/tovik.stderr" >&2; fail "the token's path was not said in one line"; }
            echo "ok   XDG_STATE_HOME of ${#XDG_STATE_HOME} characters: $(grep 'restore token' "$work/tovik.stderr" | cut -c1-60)..."
            stop "$tovik_pid" "${fake_pid[portal${#XDG_STATE_HOME}]}"
        done
        ;;
    *) fail "unknown case $case" ;;
esac
# The cases that start keypads of their own have ended them.
case $case in close_on_signal | token_paths | display_lost) ;; *) keypad_up ;; esac
echo "ok: $case"
