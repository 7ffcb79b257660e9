#!/usr/bin/env bash
# shellcheck disable=SC2154  # close_endings, quick_clicks, keypad_pid: the driver's
# "X" pressed with the right button turns yellow, stays so, and the keypad runs on; so it does
# after a left press on "X" released elsewhere; a left click on it ends the program with exit
# status 0 and its window goes. Where the backend ends by a signal too (close_endings), SIGINT
# and SIGTERM end it with that signal's status. The receiver keeps the focus while the keypad
# runs, and holds it once the keypad has ended (i3, which counts a clicked keypad as focused
# though the X focus stays with the receiver, takes it away and gives it back as the keypad goes).
#
#   close.sh DRIVER ARGS...   (driver.sh)
# shellcheck source=tests/e2e/scenarios/driver.sh
. "$(dirname "$0")/driver.sh" "$@"

x_yellow=(--back Label6=#ffff00 --back Shape1=#ffff00)

open_receiver
extra before_keypad
for end in $close_endings; do
    echo "== ended by $end"
    open_keypad
    mark=$(typed_mark)
    click_at left "$(point centre Label2:0)"
    wait_keys "$mark" 1 Label2:0
    extra keypad_typed

    case $end in
        close-key)
            press_at right "$(point centre Label6)"
            lit_looks Label2:0
            looks '"X" yellow while pressed' "${x_yellow[@]}" "${lit_looks[@]}"
            release_at right "$(point centre Label6)"
            click_at left "$(point centre Label2:1)"
            wait_keys "$mark" 12 Label2:0 Label2:1
            ! ended "$keypad_pid" || fail "the keypad ended on a right click on X"
            lit_looks Label2:1
            looks '"X" still yellow' "${x_yellow[@]}" "${lit_looks[@]}"
            echo "ok: right button on X: yellow, and the keypad runs on"

            press_at left "$(point centre Label6)"
            release_at left "$(point centre Label5)"
            click_at left "$(point centre Label2:2)"
            wait_keys "$mark" 123 Label2:0 Label2:1 Label2:2
            ! ended "$keypad_pid" || fail "the keypad ended on a left press on X released over Label5"
            echo "ok: a left press on X released elsewhere: the keypad runs on"
            receiver_kept_focus
            click_at left "$(point centre Label6)"
            want=0
            ;;
        *)
            receiver_kept_focus
            kill -s "$end" "$keypad_pid"
            want=$((128 + $(kill -l "$end")))
            ;;
    esac
    wait_end "$keypad_pid"
    [ "$status" = "$want" ] || fail "exit status $status, not $want"
    extra keypad_ended
    keypad_gone
    echo "ok: ended with status $status; its window went"
    receiver_holds_focus
    echo "ok: the receiver kept the focus while the keypad ran, and holds it"
done
