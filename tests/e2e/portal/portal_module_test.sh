#!/usr/bin/env bash
# The X11 program in a Wayland session whose portal would allow a keyboard (tovik_fake_portal),
# but without its portal module beside it: a copy of the program alone, then with a file in the
# module's place that does not load. Each time the keypad says so in one line, asks the portal
# nothing, and XTest types into the focused X11 window.
# Runs inside tests/e2e/harness/x-session.sh, in dbus-run-session.
#
#   portal_module_test.sh TOVIK PORTAL PROBE X11_RECEIVER
TOVIK=$1 PORTAL=$2 PROBE=$3 X11_RECEIVER=$4
# shellcheck source=tests/e2e/portal/fake_lib.sh
. "$(dirname "$0")/fake_lib.sh"
start_x11_receiver
mkdir "$work/bare"
cp "$TOVIK" "$work/bare/tovik"
TOVIK=$work/bare/tovik

for case in missing unloadable; do
    echo "== the module $case"
    if [ "$case" = unloadable ]; then
        echo "not a shared object" >"$work/bare/tovik-portal.so"
        line="^tovik: the desktop portal's module does not load (.*$work/bare/tovik-portal.so.*): key events reach only X11 applications$"
    else
        line="^tovik: the desktop portal's module is missing ($work/bare/.*tovik-portal.so): key events reach only X11 applications$"
    fi
    start_fake "$case" allow
    start_keypad
    said "$line" || fail "the keypad did not say that the module is $case: $(cat "$work/tovik.stderr")"
    from=$(lines_in "$work/receiver.log")
    click_key Label2:1
    expect_typed "$from" 2 "a key through XTest" || fail "XTest did not type without the module"
    [ "$(said_lines)" -eq 1 ] || fail "the keypad said more than one line: $(cat "$work/tovik.stderr")"
    ! grep -q '^select ' "$work/$case.log" || fail "the keypad asked the portal without its module"
    stop "$tovik_pid" "${fake_pid[$case]}"
done
echo "ok: without a module that loads, one line, and XTest types"
