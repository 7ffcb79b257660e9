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

# shellcheck disable=SC2046
{
    pointer_to $(point centre Label2:4)
    looks '"5" lit' $(lit Label2:4)
    pointer_to $(point centre Label2:5)
    looks 'the highlight moved from "5" to "6"' $(lit Label2:5)
    pointer_to $(point centre Label1:2)
    looks '"6" still lit beside "Sum"' $(lit Label2:5) $(lit Label1:2)
    pointer_to $(point bare Picture1)
    looks 'the digits plain again, "Sum" still lit' $(lit Label1:2)
    pointer_to $(point centre Label3:13)
    looks '"Log10" lit beside "Sum"' $(lit Label1:2) $(lit Label3:13)
    pointer_to $(point centre Label4:1)
    looks '"←" lit as well' $(lit Label1:2) $(lit Label3:13) $(lit Label4:1)
}
receiver_kept_focus
echo "ok: hover colours"
