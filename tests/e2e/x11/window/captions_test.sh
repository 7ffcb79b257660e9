#!/usr/bin/env bash
# The program shows every caption whole inside its key, as the screen shows it: at 96 and 144
# dpi (Xft.dpi), with the system's fonts and with DejaVu's core faces only. The corner label's
# caption changes with the clock and is checked by x11_caption_fit.
#
#   captions_test.sh TOVIK RECEIVER PROBE
TOVIK=$1 RECEIVER=$2 PROBE=$3
# shellcheck source=tests/e2e/x11/window/lib.sh
. "$(dirname "$0")/lib.sh"
dejavu=$(cd "$(dirname "$0")" && pwd)/fonts-dejavu-only.conf

for dpi in 96 144; do
    echo "Xft.dpi: $dpi" | xrdb -merge
    export TOVIK_KEYPAD_DPI=$dpi  # where the ready step looks for the keys
    for fonts in system dejavu; do
        if [ "$fonts" = dejavu ]; then export FONTCONFIG_FILE=$dejavu; else unset FONTCONFIG_FILE; fi
        start_keypad
        # The client area is 6345 twips wide: the DPI reached the program.
        width=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
        [ "$width" -eq $(((6345 * dpi + 720) / 1440)) ] || fail "$width px wide at $dpi dpi"
        if ! "$PROBE" captions "$window" >"$work/captions"; then
            cat "$work/captions" >&2
            fail "$dpi dpi, $fonts fonts: captions cut or on their borders"
        fi
        kill -s TERM "$tovik_pid"
        wait_end "$tovik_pid"
        echo "ok: every caption whole at $dpi dpi with the $fonts fonts"
    done
done
