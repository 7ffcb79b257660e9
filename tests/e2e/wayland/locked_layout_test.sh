#!/usr/bin/env bash
# Every key of the keypad clicked with the test's pointer types its "arrives" text from the key
# fixture into the focused receiver on a layout whose locks choose the level, with the test
# keyboard's lock on: de(neo) with NumLock (its level-five lock, which turns its letters into
# cursor keys) or tr with Caps Lock (whose "i" key gives "İ"). The keypad's own keyboard keeps
# lock states of its own and never locks them, so the text is the plain one, as on every
# layout. The layout is set for every keyboard with sway's xkb_layout (and xkb_variant).
# Runs inside tests/e2e/harness/sway-session.sh --no-cursor.
#
#   locked_layout_test.sh TOVIK RECEIVER POINTER KEYBOARD PROBE KEY_FIXTURE numlock|capslock
#                         LAYOUT [VARIANT]
# shellcheck source=tests/e2e/wayland/every_key.sh
. "$(dirname "$0")/every_key.sh"
lock=$7 layout=$8 variant=${9:-}
every_key_start "${@:1:6}"

sway input type:keyboard xkb_layout "$layout"
[ -z "$variant" ] || sway input type:keyboard xkb_variant "$variant"
# The layout as sway has it for the keyboards.
active=$(swaymsg -t get_inputs -r | grep -o '"xkb_active_layout_name": "[^"]*"' | sort -u)
echo "== $active"
case $active in *"English (US)"* | "") fail "the layout is not in force: $active" ;; esac
echo "== the test keyboard's $lock on"
keyboard lock "$lock"
case $lock in numlock) bit=16 ;; capslock) bit=2 ;; *) fail "no lock $lock" ;; esac
type_every_key "$fixture" "$bit"
keyboard lock none
every_key_end "with the test keyboard's $lock on"
