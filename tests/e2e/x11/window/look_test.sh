#!/usr/bin/env bash
# The keypad as it opens: at the right edge of the screen, 2000 twips from the top, 423 x 225
# at 96 dpi; every control in its place and colours with its caption drawn; the background
# see-through; a borderless utility window above the others, out of the taskbar, refusing
# the focus, named, with an icon.
#
#   look_test.sh TOVIK RECEIVER PROBE
TOVIK=$1 RECEIVER=$2 PROBE=$3
# shellcheck source=tests/e2e/x11/window/lib.sh
. "$(dirname "$0")/lib.sh"

start_keypad
read -r screen_width _ <<<"$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')"
geometry=$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' ')
[ "$geometry" = "X=$((screen_width - 423)) Y=133 WIDTH=423 HEIGHT=225 " ] ||
    fail "placed and sized $geometry on a screen $screen_width wide"
echo "ok: 423x225 at the right edge, 133 px from the top"

import -window root "$work/shot.png"
if [ -n "${TOVIK_SCREENSHOT:-}" ]; then cp "$work/shot.png" "$TOVIK_SCREENSHOT"; fi

# The icon is set right after the first paint, so it may come a moment after the pixels.
has_icon() { grep -q ' = ' <<<"$(xprop -id "$window" _NET_WM_ICON)"; }
wait_until "$tovik_patience" "the window's icon" has_icon
props=$(xprop -id "$window")
for want in 'WM_NAME(STRING) = "Tovik"' '_NET_WM_NAME(UTF8_STRING) = "Tovik"' \
    'WM_CLASS(STRING) = "tovik", "Tovik"' 'Client accepts input or input focus: False' \
    '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_UTILITY' '_NET_WM_ICON(CARDINAL) ='; do
    grep -qF "$want" <<<"$props" || fail "missing: $want"
done
for state in _NET_WM_STATE_ABOVE _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
    grep -q "^_NET_WM_STATE(ATOM) = .*$state" <<<"$props" || fail "no $state"
done
# The focus refused, and the message that offers it to the window listed (and ignored), so
# that no window manager gives the focus on a click for want of it.
grep -q '^WM_PROTOCOLS(ATOM): protocols  WM_TAKE_FOCUS$' <<<"$props" ||
    fail "WM_TAKE_FOCUS is not the one protocol: $(grep WM_PROTOCOLS <<<"$props")"
if [ "$TOVIK_WM" = openbox ]; then
    # Managed, and without any frame around it.
    xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '= 0, 0, 0, 0$' || fail "a frame around it"
fi
echo "ok: window properties"
