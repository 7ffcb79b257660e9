#!/usr/bin/env bash
# The portal table of `make bench`, inside tests/e2e/harness/desktop-session.sh gnome: the
# time from an XTest click on a key of the keypad to the receiver's key events, for "1" (one
# key) and "Avrg" (the run of keys that types "average()"), with the X11 program typing through
# the desktop portal into a GTK3 Wayland window (the dialog accepted as the tests do), and then,
# for comparison, the X11 program alone typing with XTest into the same receiver as an X11
# client on Xwayland. Prints one Markdown table.
#
#   run.sh TOVIK GTK_RECEIVER MUTTER_KEYS PROBE CLICKER CLICKS
TOVIK=$1 RECEIVER=$2 KEYS=$3 PROBE=$4 clicker=$5 clicks=$6
# shellcheck source=tests/e2e/portal/lib.sh
. "$(dirname "$0")/../../tests/e2e/portal/lib.sh"

coproc CLICKER { "$clicker"; }
pids+=("$CLICKER_PID")

# What the receiver got after line N, its lines stamped t=MICROSECONDS: the text its presses
# typed, how many keys are still down, and the stamps of the first press, of the press that
# typed the last character and of the last key event.
arrived_after() {  # N
    tail -n "+$(($1 + 1))" "$work/receiver.log" | awk '
        /^t=[0-9]+ Key(Press|Release) / {
            t = substr($1, 3); last = t
            if ($2 == "KeyPress") {
                down++; if (first == "") first = t
                typed = substr($0, index($0, "text=\"") + 6); typed = substr(typed, 1, length(typed) - 1)
                if (typed != "") { text = text typed; lastTyped = t }
            } else down--
        }
        END { printf "%d %s %s %s %s\n", down, first, lastTyped, last, text }'
}
arrived_whole() {  # N TEXT: all of TEXT has come and every key is up again
    local down text
    read -r down _ _ _ text <<<"$(arrived_after "$1")"
    [ "$down" -eq 0 ] && [ "${#text}" -ge "${#2}" ]
}

# measure KEY TEXT: CLICKS clicks on KEY (GROUP:INDEX), one at a time, each waited for until its
# TEXT has come whole; prints, a line per click, the hundredths of a millisecond from the click
# to the first KeyPress, to the KeyPress of the last character and to the last key event.
measure() {
    local key=$1 expected=$2 x y clicked from down first typed last text _
    read -r x y <<<"$("$PROBE" centre "$key")"
    x=$((keypad_ready_x + x)) y=$((keypad_ready_y + y))
    for _ in $(seq "$clicks"); do
        from=$(lines_in "$work/receiver.log")
        echo "click $x $y" >&"${CLICKER[1]}"
        read -r _ clicked <&"${CLICKER[0]}"
        wait_until "$tovik_patience" "\"$expected\" whole from a click on $key" arrived_whole "$from" "$expected"
        read -r down first typed last text <<<"$(arrived_after "$from")"
        [ "$text" = "$expected" ] || fail "a click on $key typed \"$text\", not \"$expected\""
        echo $(((first - clicked) / 10)) $(((typed - clicked) / 10)) $(((last - clicked) / 10))
    done
}
summary() {  # FILE COLUMN LABEL: median and 90th percentile of that column's hundredths, in ms
    cut -d' ' -f"$2" "$1" | sort -n | awk -v label="$3" '{ v[NR] = $1 }
        END { m = v[int((NR + 1) / 2)]; p = v[int(NR * 0.9 + 0.999)]
              printf "| %s | %d | %.2f | %.2f |\n", label, NR, m / 100, p / 100 }'
}

# report ROUTE: the rows of one way of typing.
report() {
    measure Label2:0 1 >"$work/one.times"  # (the coprocess is not reachable from a pipeline)
    measure Label1:9 "average()" >"$work/avrg.times"
    summary "$work/one.times" 1 "\"1\" → its KeyPress, $1"
    summary "$work/avrg.times" 2 "\"Avrg\" → the KeyPress of \")\", $1"
    summary "$work/avrg.times" 3 "\"Avrg\" → its last key event, $1"
}

echo "| click → key event in the receiver | clicks | median ms | p90 ms |"
echo "|---|---|---|---|"

start_keys
start_receiver --times
start_keypad
accept_consent
wait_until "$tovik_patience" "the focus back on the receiver" \
    line_after "$(last_line_of '^FocusOut' "$work/receiver.log")" '^FocusIn' "$work/receiver.log"
report "through the desktop portal (GNOME), into a Wayland window"
kill "$tovik_pid" "$receiver_pid"
wait "$tovik_pid" "$receiver_pid" 2>/dev/null || true

# The X11 program alone: XTest, which only an X11 window gets.
printf '#!/bin/sh\nexec env -u WAYLAND_DISPLAY "%s"\n' "$TOVIK" >"$work/x11-only"
chmod +x "$work/x11-only"
TOVIK=$work/x11-only
start_receiver --x11 --times
start_keypad
report "through XTest on Xwayland, into an X11 window"
