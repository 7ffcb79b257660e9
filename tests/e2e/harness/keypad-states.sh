# shellcheck shell=bash
# States of the keypad the end-to-end tests wait for or ask for: a key lit under the pointer
# (as look options of the X11 and Wayland probes and of the Wine scenarios' driver), the
# keypad's process ended (waited for with waits.sh's ended).
# shellcheck source=tests/e2e/harness/waits.sh
source "$(dirname "${BASH_SOURCE[0]}")/waits.sh"

# Look options for a key under the pointer: cyan with red text.
lit() { echo "--back $1=#00ffff --ink $1=#ff0000"; }

# wait_end PID: waits (bounded) for the keypad to end; its exit status in $status.
# shellcheck disable=SC2034  # status is the caller's
wait_end() {
    wait_until "$tovik_patience" "the keypad to end" ended "$1"
    status=0
    wait "$1" || status=$?
}
