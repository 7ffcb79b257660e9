# shellcheck shell=bash
# Every key of the keypad clicked with the test's pointer and checked against its "arrives"
# text from the key fixture, in the receiver's log up to the test keyboard's F12 after it; for
# the Wayland tests that type every key (keys_test.sh, layouts_test.sh, locked_layout_test.sh):
#
#   every_key_start TOVIK RECEIVER POINTER KEYBOARD PROBE KEY_FIXTURE
#                                     the test's arguments taken (the fixture in fixture), its
#                                     devices, the receiver and the keypad started
#   type_every_key FIXTURE LOCK-BIT   adds the keys that typed something else to failures
#   every_key_end WHEN                fails unless the focus stayed, the keypad still runs and
#                                     every key typed its text; says so, WHEN
#   sway COMMAND...                   swaymsg COMMAND, then the test keyboard's F12 waited for
# shellcheck source=tests/e2e/wayland/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# shellcheck source=tests/e2e/harness/typed-log.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness/typed-log.sh"

every_key_start() {
    TOVIK=$1 RECEIVER=$2 POINTER=$3 KEYBOARD=$4 PROBE=$5 fixture=$6
    start_devices
    start_receiver
    start_keypad
    failures=0
}

every_key_end() {  # WHEN
    focus_kept
    kill -0 "$tovik_pid" 2>/dev/null || fail "the keypad ended while it typed"
    [ "$failures" -eq 0 ] || fail "$failures keys typed something else"
    echo "ok: every key typed its text $1; the focus stayed"
}

# marker_typed N: the test keyboard's F12 reached the receiver after line N.
marker_typed() { tail -n "+$(($1 + 1))" "$work/receiver.log" | grep -q '^KeyPress .* keysym=F12 '; }
# sway COMMAND...: the command, then the test keyboard's F12 waited for: sway sends what the
# command does to the focus (a reload or a new keymap leaves and enters the focused window
# again) before it, so the keys clicked next see only what the keypad does.
sway() {
    swaymsg "$@" >/dev/null || fail "swaymsg $* failed"
    local from
    from=$(lines_in "$work/receiver.log")
    keyboard tap F12
    wait_until "$tovik_patience" "the test keyboard's F12 after swaymsg $*" marker_typed "$from"
    focus_from=$(lines_in "$work/receiver.log")
}

type_every_key() {  # FIXTURE LOCK-BIT
    local fixture=$1 bit=$2 key group index arrives from ran_out result got faults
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
        within "$tovik_patience" typed_at_least "$from" "${#arrives}" || ran_out=1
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
