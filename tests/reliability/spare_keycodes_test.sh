#!/usr/bin/env bash
# The keypad's spare keycodes under fast clicks, crashes, a second keypad and a forged record:
#
#   burst        ara, whose letters all go out on spare keycodes: every key clicked five times
#                at 50 clicks a second, each round in another order; the whole text exact
#   after-kill   ara: a keypad that bound every free keycode killed with SIGKILL; the next one
#                types every key exact at that rate, says nothing of a missing keycode, and its
#                end leaves the map as before the first
#   two-keypads  de: two keypads at once, each with keycodes of its own, the second typing the
#                keypad digits; one killed with SIGKILL; the other's entries stay on the record, it types
#                every key and takes the dead one's keycodes over; once
#                it and a third have ended, nothing stays bound and no record is left
#   few-free     ara with only twelve free keycodes, fewer than its letters and the keypad
#                digits need: characters give their keycodes up to others, but only once the
#                receiver has answered a ping sent after everything before; the burst exact
#   forged       a record that names the user's Escape, Return, Control_L, Shift_L and space
#                keycodes for an owner that does not exist: those keys stay what they are, and
#                every key types its text
#
#   spare_keycodes_test.sh CASE RECEIVER KEY_DRIVER TOVIK
set -euo pipefail
case_name=$1 receiver=$2 driver=$3 tovik=$4
# shellcheck source=tests/reliability/session-lib.sh
source "$(dirname "$0")/session-lib.sh"

rate=50
# The record as "owner keycode keysym" lines, keysyms in hex.
record() {
    xprop -root -notype 32c _TOVIK_SPARE_KEYCODES 2>/dev/null |
        sed -n 's/^_TOVIK_SPARE_KEYCODES = //p' | tr -d ' ' | tr ',' '\n' |
        awk '{ item[n++] = $1 } END { for (i = 0; i + 3 < n; i += 4) printf "%s %s 0x%x\n", item[i], item[i + 2], item[i + 3] }'
}
record_owners() { record | awk '{ print $1 }' | sort -u; }
# The keycodes whose symbols differ from the map of the file $1 (xmodmap -pke lines).
changed_keycodes() { { diff "$1" <(xmodmap -pke) || true; } | sed -n 's/^> keycode *\([0-9]*\) =.*/\1/p'; }
click_all() {  # [DRIVER OPTIONS...]: every key of the fixture, one at a time, at the keypad window
    "$driver" --log "$work/receiver.log" --locks none --click-window "$keypad_window" "$@" >"$work/driver.out" ||
        { cat "$work/driver.out" >&2; fail "keys typed wrong"; }
    tail -n 1 "$work/driver.out"
}
burst() {  # ROUNDS: every key ROUNDS times at $rate clicks a second
    "$driver" --log "$work/receiver.log" --locks none --click-window "$keypad_window" \
        --rate "$rate" --rounds "$1" >"$work/driver.out" ||
        { cat "$work/driver.out" >&2; fail "the burst typed wrong"; }
    cat "$work/driver.out"
}
end_keypad() {  # SIGNAL
    kill -s "$1" "$keypad_pid"
    wait_ended "$keypad_pid" "the keypad after SIG$1"
}
same_map_as_original() {  # WHEN
    keymap_dump "$work/now.xkb"
    cmp -s "$work/original.xkb" "$work/now.xkb" ||
        { diff "$work/original.xkb" "$work/now.xkb" >&2 || true; fail "$1: the keymap is not as before the first keypad"; }
}
no_word_of_missing_keycodes() {
    ! grep -q "no free keycode" "$work/keypad.stderr" ||
        { cat "$work/keypad.stderr" >&2; fail "the keypad says a keycode is missing"; }
}

case $case_name in
    burst)
        setxkbmap ara
        start_receiver "$receiver"
        keymap_dump "$work/original.xkb"
        start_keypad "$tovik"
        burst 5
        no_word_of_missing_keycodes
        end_keypad TERM
        same_map_as_original "after the keypad's end"
        echo "ok: ara, 220 clicks at $rate a second, every click exact; the keymap given back"
        ;;
    after-kill)
        setxkbmap ara
        start_receiver "$receiver"
        keymap_dump "$work/original.xkb"
        xmodmap -pke >"$work/original.pke"
        start_keypad "$tovik"
        burst 1
        end_keypad KILL
        left=$(changed_keycodes "$work/original.pke" | wc -l)
        empty=$(awk 'NF == 3' "$work/original.pke" | wc -l)
        [ "$left" -eq "$empty" ] || fail "the killed keypad left $left keycodes bound, not all $empty free ones"
        echo "ok: the killed keypad left all $left free keycodes bound"
        start_keypad "$tovik"
        burst 2
        no_word_of_missing_keycodes
        [ "$(changed_keycodes "$work/original.pke" | wc -l)" -eq "$empty" ] || fail "the keycodes bound are not the killed keypad's"
        end_keypad TERM
        same_map_as_original "after the next keypad's end"
        echo "ok: the next keypad typed every key exact on the killed one's keycodes and gave them back"
        ;;
    two-keypads)
        setxkbmap de
        start_receiver "$receiver"
        keymap_dump "$work/original.xkb"
        start_keypad "$tovik"
        first_pid=$keypad_pid
        wait_until "$tovik_patience" "the first keypad's record" eval '[ "$(record_owners | wc -l)" -eq 1 ]'
        first_owner=$(record_owners)
        start_keypad "$tovik"
        wait_until "$tovik_patience" "both keypads on the record" eval '[ "$(record_owners | wc -l)" -eq 2 ]'
        second_owner=$(record_owners | grep -vx "$first_owner")
        record | awk -v owner="$second_owner" '$1 == owner { print $2, $3 }' | sort >"$work/second.before"
        echo "ok: each keypad has its own entries ($(wc -l <"$work/second.before") of the second's)"
        # The second, on top, with fewer free keycodes than keypad digits: some on second levels.
        digits=()
        for i in 0 1 2 3 4 5 6 7 8 9; do digits+=(--expect "Label2:$i=$(((i + 1) % 10))"); done
        click_all "${digits[@]}" --expect 'Label2:14=.'
        echo "ok: the second keypad types its keypad digits while the first runs"
        kill -s KILL "$first_pid"
        wait_ended "$first_pid" "the first keypad after SIGKILL"
        # "^" is a dead key on de: typing it binds a spare keycode, so the record is written again.
        click_all
        record | awk -v owner="$second_owner" '$1 == owner { print $2, $3 }' | sort >"$work/second.after"
        comm -23 "$work/second.before" "$work/second.after" >"$work/second.dropped"
        [ ! -s "$work/second.dropped" ] || { cat "$work/second.dropped" >&2; fail "the running keypad's entries were dropped"; }
        [ "$(record_owners)" = "$second_owner" ] || { record >&2; fail "the record still names the killed keypad"; }
        echo "ok: the running keypad's entries stay, and it took the killed one's over"
        end_keypad TERM
        same_map_as_original "after the second keypad's end"
        start_keypad "$tovik"
        end_keypad TERM
        same_map_as_original "after a third keypad's end"
        [ -z "$(record)" ] || { record >&2; fail "a record is left after every keypad ended"; }
        echo "ok: after all keypads ended nothing stays bound and no record is left"
        ;;
    few-free)
        setxkbmap ara
        start_receiver "$receiver"
        # Every empty keycode but the twelve highest given a symbol the keypad never sends.
        xmodmap -pke | awk 'NF == 3 { print $2 }' | sort -n | head -n -12 |
            awk '{ print "keycode " $1 " = F35" }' >"$work/fill.xmodmap"
        xmodmap "$work/fill.xmodmap"
        [ "$(xmodmap -pke | awk 'NF == 3' | wc -l)" -eq 12 ] || fail "the map has not twelve free keycodes"
        keymap_dump "$work/original.xkb"
        start_keypad "$tovik"
        burst 2
        [ ! -s "$work/keypad.stderr" ] || { cat "$work/keypad.stderr" >&2; fail "the keypad said something"; }
        end_keypad TERM
        same_map_as_original "after the keypad's end"
        echo "ok: ara on twelve free keycodes, 88 clicks at $rate a second, every click exact"
        ;;
    forged)
        setxkbmap us
        start_receiver "$receiver"
        keymap_dump "$work/original.xkb"
        xmodmap -pke >"$work/original.pke"
        entries=
        # Each key's name and keysym (X11's keysymdef.h).
        for key in Escape:0xff1b Return:0xff0d Control_L:0xffe3 Shift_L:0xffe1 space:0x20; do
            keycode=$(awk -v name="${key%:*}" '$4 == name && !found { print $2; found = 1 }' "$work/original.pke")
            [ -n "$keycode" ] || fail "the layout has no ${key%:*} key"
            # An owner window that does not exist: the record says its keypad is gone.
            entries+="${entries:+,}2097151,1,$keycode,$((${key#*:}))"
        done
        xprop -root -f _TOVIK_SPARE_KEYCODES 32c -set _TOVIK_SPARE_KEYCODES "$entries"
        [ "$(record | wc -l)" -eq 5 ] || fail "the forged record was not written"
        start_keypad "$tovik"
        click_all --expect 'Label1:2=sum()' --expect 'Label4:0={Return}' --expect 'Label1:10=(' \
            --expect 'Label1:11=)' --expect 'Label1:0=^' --expect 'Label2:3=4'
        click_all
        grep -E '^keycode +[0-9]+ = (Escape|Return|Control_L|Shift_L|space) ' "$work/original.pke" >"$work/five.before"
        xmodmap -pke | grep -E '^keycode +[0-9]+ = (Escape|Return|Control_L|Shift_L|space) ' >"$work/five.now"
        cmp -s "$work/five.before" "$work/five.now" || { diff "$work/five.before" "$work/five.now" >&2; fail "the named keys changed"; }
        end_keypad TERM
        same_map_as_original "after the keypad's end"
        echo "ok: a forged record left Escape, Return, Control_L, Shift_L and space as they were"
        ;;
    *) fail "unknown case $case_name" ;;
esac
