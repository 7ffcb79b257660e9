#!/usr/bin/env bash
# Starts the Windows program, build/windows/tovik.exe, under Wine on your X display, in a Wine
# prefix of the build's own (build/windows/run-prefix), and waits until it is closed with "X".
# Keys reach the Windows programs of that prefix only: Wine delivers synthesized input within
# one prefix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$root/build/windows/tovik.exe

if [ -z "${DISPLAY:-}" ]; then
    echo "run-windows: the keypad is a window and needs an X display, but DISPLAY is not set" >&2
    exit 1
fi
[ -f "$exe" ] || { echo "run-windows: $exe is not built (make build-windows)" >&2; exit 1; }

export WINEPREFIX=$root/build/windows/run-prefix WINEDEBUG=-all
"$root/scripts/wine-prefix.sh"

# The keypad's Chinese face names fall back under Wine to a font without Latin glyphs; map them
# to the installed faces the X11 program uses.
"$root/scripts/wine-fonts.sh"
exec wine "$exe"
