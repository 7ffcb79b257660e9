# shellcheck shell=bash
# Every key of the keypad clicked with the test's pointer and checked against its "arrives"
# text from the key fixture, in the receiver's log up to the test keyboard's F12 after it; for
# the Wayland tests that source lib.sh.
#
#   type_every_key FIXTURE LOCK-BIT   adds the keys that typed something else to failures

# The receiver's lines after line N up to the test keyboard's F12 (the end marker): first line
# what they typed, as the fixture writes it ({Return} for a control character or a key with no
# text, nothing for a modifier); then one line per fault. Status 2 while no marker has come.
typed_until_marker() {  # N LOCK-BIT
    tail -n "+$(($1 + 1))" "$work/receiver.log" | awk -v lock="$2" '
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
typed_at_least() {  # N LENGTH
    local typed
    typed=$(typed_until_marker "$1" 0 | head -n 1) || true
    [ "${#typed}" -ge "$2" ]
}

type_every_key() {  # FIXTURE LOCK-BIT
    local fixture=$1 bit=$2 key group index arrives from ran_out deadline result got faults
    local in_a_row
    in_a_row=0
    while IFS='|' read -r key _ arrives; do
        read -r group index _ <<<"$key"
        arrives=${arrives# }
        from=$(lines_in "$work/receiver.log")
        # shellcheck disable=SC2046
        click left $(point centre "$group:$index")
        # The keypad types from another client: the marker goes out once the text is in, or
        # after a bounded wait.
        ran_out=0
        deadline=$((SECONDS + tovik_patience))
        until typed_at_least "$from" "${#arrives}"; do
            [ "$SECONDS" -lt "$deadline" ] || { ran_out=1; break; }
            sleep 0.02
        done
        keyboard tap F12
        wait_until "$tovik_patience" "the end marker after $group $index" typed_until_marker "$from" 0
        result=$(typed_until_marker "$from" "$bit")
        got=$(head -n 1 <<<"$result")
        faults=$(tail -n +2 <<<"$result")
        [ "$got" = "$arrives" ] || faults+="${faults:+$'\n'}expected \"$arrives\", arrived \"$got\""
        if [ -z "$faults" ]; then
            echo "ok   $group $index: $got"
        else
            echo "FAIL $group $index: $got"
            sed 's/^/     /' <<<"$faults"
            failures=$((failures + 1))
        fi
        in_a_row=$((ran_out ? in_a_row + 1 : 0))
        [ "$in_a_row" -lt 3 ] || fail "three keys in a row typed nothing"
    done < <(grep -v '^#' "$fixture")
}
