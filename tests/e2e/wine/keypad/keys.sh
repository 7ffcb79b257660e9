#!/usr/bin/env bash
# Clicks on keys of every group type exactly their sequences, in order, into the focused
# receiver, which keeps the focus throughout.
source "$(dirname "$0")/keypad-session.sh" "$@"
keypad_begin
receiver_begin
keypad_start

sample=(Label2:6 Label2:4 Label2:9 Label2:10 Label2:11 Label2:12 Label2:13 Label2:14 Label2:15
        Label1:0 Label1:2 Label1:3 Label1:8 Label1:9 Label1:10 Label1:11
        Label3:0 Label3:4 Label3:8 Label3:12 Label3:13
        Label4:1 Label4:0)
first=$(($(log_lines) + 1))
for key in "${sample[@]}"; do keypad_click "${key%:*}" "${key#*:}"; done
keys_arrive "$first" "${sample[@]}"
[ "$(xdotool getwindowfocus)" = "$tovik_receiver_window" ] || fail "the receiver lost the focus"
echo "PASS: every key clicked typed its sequence into the receiver"
