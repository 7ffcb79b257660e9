#!/usr/bin/env bash
# The key under the pointer turns cyan with red text and the rest of its group white with
# black; the highlight moves from key to key in one step, stays when the pointer leaves for
# another group's panel, so two groups can show one each, and goes when the pointer is over its
# own panel's background. The receiver keeps the focus.
#
#   hover.sh DRIVER ARGS...   (driver.sh)
# shellcheck source=tests/e2e/scenarios/driver.sh
. "$(dirname "$0")/driver.sh" "$@"

open_receiver
open_keypad

# Each step: where the pointer goes, what the keypad then shows, the keys lit.
hover_to() {  # POINT WHAT KEY...
    pointer_to "$1"
    lit_looks "${@:3}"
    looks "$2" "${lit_looks[@]}"
}
hover_to "$(point centre Label2:4)" '"5" lit' Label2:4
hover_to "$(point centre Label2:5)" 'the highlight moved from "5" to "6"' Label2:5
hover_to "$(point centre Label1:2)" '"6" still lit beside "Sum"' Label2:5 Label1:2
hover_to "$(point bare Picture1)" 'the digits plain again, "Sum" still lit' Label1:2
hover_to "$(point centre Label3:13)" '"Log10" lit beside "Sum"' Label1:2 Label3:13
hover_to "$(point centre Label4:1)" '"←" lit as well' Label1:2 Label3:13 Label4:1
receiver_kept_focus
echo "ok: hover colours"
