#!/usr/bin/env bash
# shellcheck disable=SC2154  # window: the X11 driver's, set by open_keypad
# The receiver stays the window manager's focused window while the keypad runs, not only the
# X input focus's: as the keypad opens, after clicks on its keys and after a drag of a panel,
# the window manager's active window (_NET_ACTIVE_WINDOW, where it sets one) is the receiver,
# and under i3 so is the focused node of its tree, on which its bindings act. The keys typed
# reach the receiver.
#
#   wm_focus_test.sh TOVIK RECEIVER PROBE
# shellcheck source=tests/e2e/scenarios/driver.sh
. "$(dirname "$0")/../../scenarios/driver.sh" x11 "$@"

# The first window the root's _NET_ACTIVE_WINDOW names (xfwm4 adds a 0), none without one.
active_window() {
    xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'
}
# The X window of the node i3's tree says is focused.
i3_focused_window() {
    i3-msg -t get_tree | python3 -c '
import json, sys
def focused(node):
    if node.get("focused"):
        return node.get("window")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = focused(child)
        if found is not None:
            return found
print(focused(json.load(sys.stdin)))'
}

# receiver_focused_by_wm WHEN: once the window manager has handled all it was sent, its
# focused window is the receiver.
receiver_focused_by_wm() {
    local receiver active
    receiver=$(($(receiver_window receiver)))
    "$PROBE" wm-sync || fail "the window manager did not answer $1"
    active=$(active_window)
    if [ -n "$active" ]; then
        [ "$((active))" = "$receiver" ] ||
            fail "$1 the window manager's active window is $active (the keypad is $(printf 0x%x "$window")), not the receiver"
    fi
    if [ "$TOVIK_WM" = i3 ]; then
        local focused
        focused=$(i3_focused_window)
        [ "$focused" = "$receiver" ] ||
            fail "$1 i3's focused node is window $focused (the keypad is $((window))), not the receiver"
    fi
    echo "ok: $1 the receiver is the window manager's focused window"
}

open_receiver
receiver_focused_by_wm "before the keypad opened"
open_keypad
receiver_focused_by_wm "as the keypad opened"

mark=$(typed_mark)
for key in Label2:7 Label2:1 Label1:2; do
    click_at left "$(point centre "$key")"
done
wait_keys "$mark" "82sum()" Label2:7 Label2:1 Label1:2
receiver_focused_by_wm "after clicks on keys"

read -r x y <<<"$(keypad_place)"
drag_keypad "$(point bare Picture1)" 4 -15 10
# The last key clicked stays lit: the pointer left its group for no other key.
lit_looks Label1:2
keypad_at $((x - 60)) $((y + 40)) "the keypad dragged by (-60,40)" "${lit_looks[@]}"
receiver_focused_by_wm "after a drag"

mark=$(typed_mark)
click_at left "$(point centre Label2:7)"
wait_keys "$mark" 8 Label2:7
receiver_focused_by_wm "after a click following the drag"
receiver_kept_focus
echo "ok: the receiver kept the X input focus"
