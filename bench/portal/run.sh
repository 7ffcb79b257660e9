#!/usr/bin/env bash
# The portal table of `make bench`, inside tests/e2e/harness/desktop-session.sh gnome: the
# time from an XTest click on the keypad's "1" to the receiver's KeyPress, with the X11 program
# typing through the desktop portal into a GTK3 Wayland window (the dialog accepted as the
# tests do), and then, for comparison, the X11 program alone typing with XTest into the same
# receiver as an X11 client on Xwayland. Prints one Markdown table.
#
#   run.sh TOVIK GTK_RECEIVER MUTTER_KEYS PROBE CLICKER CLICKS
TOVIK=$1 RECEIVER=$2 KEYS=$3 PROBE=$4 clicker=$5 clicks=$6
# shellcheck source=tests/e2e/portal/lib.sh
. "$(dirname "$0")/../../tests/e2e/portal/lib.sh"

coproc CLICKER { "$clicker"; }
pids+=("$CLICKER_PID")

# The receiver's KeyPress lines after line N.
presses_after() { tail -n "+$(($1 + 1))" "$work/receiver.log" | grep -c ' KeyPress ' || true; }
releases_after() { tail -n "+$(($1 + 1))" "$work/receiver.log" | grep -c ' KeyRelease ' || true; }

# measure: CLICKS clicks on "1", one at a time; prints each click's milliseconds to its KeyPress.
measure() {
    local x y clicked pressed from _
    read -r x y <<<"$("$PROBE" centre Label2:0)"
    x=$((keypad_ready_x + x)) y=$((keypad_ready_y + y))
    for _ in $(seq "$clicks"); do
        from=$(lines_in "$work/receiver.log")
        echo "click $x $y" >&"${CLICKER[1]}"
        read -r _ clicked <&"${CLICKER[0]}"
        wait_until "$tovik_patience" "the key of a click" eval "[ \"\$(releases_after $from)\" -ge 1 ]"
        pressed=$(tail -n "+$((from + 1))" "$work/receiver.log" | sed -n 's/^t=\([0-9]*\) KeyPress .*/\1/p' | head -n 1)
        echo $(((pressed - clicked) / 10))  # hundredths of a millisecond
    done
}
summary() {  # LABEL: median and 90th percentile of the hundredths on stdin, in ms
    sort -n | awk -v label="$1" '{ v[NR] = $1 }
        END { m = v[int((NR + 1) / 2)]; p = v[int(NR * 0.9 + 0.999)]
              printf "| %s | %d | %.2f | %.2f |\n", label, NR, m / 100, p / 100 }'
}

echo "| click on \"1\" → KeyPress in the receiver | clicks | median ms | p90 ms |"
echo "|---|---|---|---|"

start_keys
start_receiver --times
start_keypad
accept_consent
wait_until "$tovik_patience" "the focus back on the receiver" \
    line_after "$(last_line_of '^FocusOut' "$work/receiver.log")" '^FocusIn' "$work/receiver.log"
measure >"$work/portal.times"  # (the coprocess is not reachable from a pipeline)
summary "through the desktop portal (GNOME), into a Wayland window" <"$work/portal.times"
kill "$tovik_pid" "$receiver_pid"
wait "$tovik_pid" "$receiver_pid" 2>/dev/null || true

# The X11 program alone: XTest, which only an X11 window gets.
printf '#!/bin/sh\nexec env -u WAYLAND_DISPLAY "%s"\n' "$TOVIK" >"$work/x11-only"
chmod +x "$work/x11-only"
TOVIK=$work/x11-only
start_receiver --x11 --times
start_keypad
measure >"$work/xtest.times"
summary "through XTest on Xwayland, into an X11 window" <"$work/xtest.times"
