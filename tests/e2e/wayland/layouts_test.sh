#!/usr/bin/env bash
# Every key of the keypad types its "arrives" text from the key fixture into the focused
# receiver while the keypad runs through what replaces or switches its keyboard's keymap: sway
# reloading its configuration, a keyboard setting (the repeat rate), each layout of the table
# set for every keyboard with xkb_layout (the test's keyboard, the user's, switched to it too),
# and a switch to the second group of "us,ru". Runs inside tests/e2e/harness/sway-session.sh
# --no-cursor.
#
#   layouts_test.sh TOVIK RECEIVER POINTER KEYBOARD PROBE KEY_FIXTURE
# shellcheck source=tests/e2e/wayland/every_key.sh
. "$(dirname "$0")/every_key.sh"
every_key_start "$@"

check() {  # WHAT
    echo "== $1"
    local before=$failures
    type_every_key "$fixture" 0
    [ "$failures" -eq "$before" ] || echo "FAIL: $((failures - before)) keys after $1"
}

check "the keypad as started"
sway reload
check "swaymsg reload"
sway input type:keyboard repeat_rate 30
check "a repeat rate set"
# setxkbmap's table of tests/e2e/x11/layout_tables.sh, as sway's settings.
for entry in "us|" "de|" "fr|" "es|" "jp|" "us|dvorak" "de|neo" "ara|"; do
    IFS='|' read -r layout variant <<<"$entry"
    sway input type:keyboard xkb_variant '""'
    sway input type:keyboard xkb_layout "$layout"
    [ -z "$variant" ] || sway input type:keyboard xkb_variant "$variant"
    check "layout $layout${variant:+($variant)}"
done
sway input type:keyboard xkb_variant '""'
sway input type:keyboard xkb_layout '"us,ru"'
sway input type:keyboard xkb_switch_layout 1
check "layouts us,ru, the second group active"
sway input type:keyboard xkb_switch_layout 0
check "layouts us,ru, back to the first group"

every_key_end "after each change of the keyboard's keymap"
