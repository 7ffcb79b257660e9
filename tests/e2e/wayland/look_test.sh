#!/usr/bin/env bash
# The keypad as it opens: at the right edge of the output, 2000 twips (at 96 dpi) from the top,
# 423 x 225 logical pixels; every control in its place and colours with its caption drawn;
# the background showing the window below; nothing painted outside the design's panels. With
# SCALE=2 (output scale 2) the same in twice the pixels, drawn at 192 dpi rather than
# enlarged: every frame one pixel wide where the design at 192 dpi puts it. Runs inside
# tests/e2e/harness/sway-session.sh --no-cursor.
#
#   look_test.sh TOVIK RECEIVER POINTER KEYBOARD PROBE
TOVIK=$1 RECEIVER=$2 POINTER=$3 KEYBOARD=$4 PROBE=$5
# shellcheck source=tests/e2e/wayland/lib.sh
. "$(dirname "$0")/lib.sh"

start_devices
start_receiver
start_keypad
echo "ok: ${keypad_width}x${keypad_height} at $keypad_x,$keypad_y (logical) on an output ${output_width} wide, as designed at $TOVIK_KEYPAD_DPI dpi"

painted_where_designed
[ -z "${TOVIK_SCREENSHOT:-}" ] || cp "$work/shot.png" "$TOVIK_SCREENSHOT"
echo "ok: painted exactly within the design's controls"
kill -0 "$tovik_pid" 2>/dev/null || fail "the keypad ended"
