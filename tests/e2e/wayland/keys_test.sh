#!/usr/bin/env bash
# Every key of the keypad clicked with the test's pointer types its "arrives" text from the key
# fixture into the focused receiver, with the test's keyboard (the user's real one) NumLock
# off, NumLock on and Caps Lock on: on sway lock states belong to each keyboard, and the
# keypad's own keyboard keeps its own, so the same text arrives every time (README.md). No key
# is left down, no modifier but the left Shift goes out, and the receiver keeps the focus
# throughout. Runs inside tests/e2e/harness/sway-session.sh --no-cursor.
#
#   keys_test.sh TOVIK RECEIVER POINTER KEYBOARD PROBE KEY_FIXTURE
# shellcheck source=tests/e2e/wayland/every_key.sh
. "$(dirname "$0")/every_key.sh"
every_key_start "$@"

for locks in none numlock capslock; do
    echo "== the test keyboard's locks: $locks"
    keyboard lock "$locks"
    case $locks in numlock) bit=16 ;; capslock) bit=2 ;; *) bit=0 ;; esac
    type_every_key "$fixture" "$bit"
done
keyboard lock none
every_key_end "with each lock state of the test keyboard"
