# shellcheck shell=bash
# Every key of the keypad clicked with the test's pointer and checked against its "arrives"
# text from the key fixture, in the receiver's log up to the test keyboard's F12 after it; for
# the Wayland tests that source lib.sh.
#
#   type_every_key FIXTURE LOCK-BIT   adds the keys that typed something else to failures

# shellcheck source=tests/e2e/harness/typed-log.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness/typed-log.sh"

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
