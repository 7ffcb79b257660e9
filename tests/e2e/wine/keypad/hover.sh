#!/usr/bin/env bash
# The key under the mouse is cyan with red text and the rest of its group white with black
# text; the highlight moves within a group in one step, survives moves over other groups, and a
# move over the panel's bare background clears it.
source "$(dirname "$0")/keypad-session.sh" "$@"
keypad_begin
keypad_start

# Expectations for one group: KEY (an index, or none) lit, all others plain.
group_shows() {  # GROUP LIT
    local index
    for index in $(awk -v g="$1" '$1 == g {print $2}' "$work/design.txt"); do
        keypad_rect "$1" "$index"
        local colour=white
        [ "$index" = "$2" ] && colour=cyan
        echo "$(sx $((L + 1))) $(sy $((T + 1))) $colour $1 $index background"
        echo "$(sx $((R - 2))) $(sy $((B - 2))) $colour $1 $index background"
    done
}

# How many pixels of a colour a shot has inside a control's frame.
count_inside() {  # SHOT COLOUR NAME INDEX
    keypad_rect "$3" "$4"
    awk -v c="$2" -v l="$(sx $((L + 1)))" -v t="$(sy $((T + 1)))" -v r="$(sx $((R - 1)))" \
        -v b="$(sy $((B - 1)))" '$1 >= l && $1 < r && $2 >= t && $2 < b && $3 == c {n++}
        END {print n + 0}' "$work/$1.px"
}

# The caption's colour: some pixels of it, none of the other text colour.
text_is() {  # SHOT RED|BLACK NAME INDEX
    local want=$red other=$black
    [ "$2" = black ] && want=$black other=$red
    [ "$(count_inside "$1" "$want" "$3" "$4")" -gt 0 ] &&
        [ "$(count_inside "$1" "$other" "$3" "$4")" -eq 0 ] ||
        keypad_fail "$3 $4 text is not $2 in shot $1"
}

point_at() {  # NAME INDEX
    keypad_centre "$1" "$2"
    xdotool mousemove "$CX" "$CY"
}

point_at Label2 4
group_shows Label2 4 | keypad_wait_for "Label2 4 lit"
keypad_shot lit
text_is lit red Label2 4
text_is lit black Label2 5

point_at Label2 8
group_shows Label2 8 | keypad_wait_for "the highlight moved to Label2 8"

# Onto another panel's key: both groups show a highlighted key.
point_at Label3 13
{ group_shows Label3 13; group_shows Label2 8; } | keypad_wait_for "Label3 13 and Label2 8 lit"
keypad_shot two
text_is two red Label3 13
text_is two red Label2 8

# The bare background of Label2's own panel clears that group only.
keypad_rect Picture1
xdotool mousemove "$(sx $((L + 3)))" "$(sy $((T + 3)))"
{ group_shows Label2 none; group_shows Label3 13; } | keypad_wait_for "Label2 cleared"
keypad_shot cleared
text_is cleared black Label2 8
echo "PASS: hover highlights as designed"
