# shellcheck shell=bash disable=SC2154
# (SC2154: work and tovik_patience are the sourcing test's, processes.sh)
# What a receiver typed, read from its log ($work/receiver.log, in the X11 receiver's line
# format, which the Wayland and GTK receivers keep): after a line, as one string; and for the
# tests that end each key with the test keyboard's F12 as a marker, up to the marker.

# What the receiver's key presses typed after line N, as one string.
typed_since() { tail -n "+$(($1 + 1))" "$work/receiver.log" | sed -n 's/^KeyPress .* text="\(.*\)"$/\1/p' | tr -d '\n'; }
typed_since_is() { [ "$(typed_since "$1")" = "$2" ]; }
wait_typed_since() {  # N TEXT
    wait_until "$tovik_patience" "\"$2\" typed into the receiver (got \"$(typed_since "$1")\")" typed_since_is "$1" "$2"
}

# typed_until_marker N [LOCK-BIT]: the receiver's lines after line N up to the test keyboard's
# F12 (the end marker): first line what they typed, as the key fixture writes it ({Return} for
# a control character or a key with no text, nothing for a modifier); then one line per fault.
# Status 2 while no marker has come. With a LOCK-BIT (16 NumLock, 2 Caps Lock), a marker whose
# state lacks that lock is a fault.
typed_until_marker() {  # N [LOCK-BIT]
    tail -n "+$(($1 + 1))" "$work/receiver.log" | awk -v lock="${2:-0}" '
        # The bits of the modifier state (hex) that lock (decimal: 16 or 2) names.
        function has(hex, bit,   value, i) {
            value = 0
            for (i = 3; i <= length(hex); i++) value = value * 16 + index("0123456789ABCDEF", substr(hex, i, 1)) - 1
            return int(value / bit) % 2 == 1
        }
        /^Key(Press|Release) / {
            keycode = substr($2, 9); state = substr($3, 7); keysym = substr($4, 8)
            text = substr($0, index($0, "text=\"") + 6); text = substr(text, 1, length(text) - 1)
            press = $1 == "KeyPress"
            if (keysym == "F12") {
                if (!press) next
                if (lock != 0 && !has(state, lock)) faults = faults "the lock state was not set on the test keyboard: " $0 "\n"
                marker = 1; exit
            }
            down[keycode] += press ? 1 : -1
            if (!press) next
            if (keysym ~ /^(Shift|Control|Alt|Meta|Super|Hyper)_[LR]$|_Lock$|^ISO_/) {
                if (keysym != "Shift_L") faults = faults "a modifier other than the left Shift: " $0 "\n"
                next
            }
            if (text == "" || text ~ /^\\x[01]/ || text == "\\x7F") typed = typed "{" keysym "}"
            else { gsub(/\\x22/, "\"", text); gsub(/\\x5C/, "\\", text); typed = typed text }
        }
        /^FocusOut/ { faults = faults "focus lost: " $0 "\n" }
        END {
            print typed
            for (k in down) if (down[k] != 0) faults = faults "keycode " k " left down\n"
            printf "%s", faults
            exit marker ? 0 : 2
        }'
}
typed_at_least() {  # N LENGTH [LOCK-BIT]
    local typed
    typed=$(typed_until_marker "$1" "${3:-0}" | head -n 1) || true
    [ "${#typed}" -ge "$2" ]
}
