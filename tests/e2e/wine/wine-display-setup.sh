#!/usr/bin/env bash
# Prepares the Wine prefix and the X display for tests that show Windows programs: run inside an
# x-session (DISPLAY set) with the test's WINEPREFIX. Idempotent; on a prepared prefix it starts
# no Wine process at all.
#
# - Font replacements (scripts/wine-fonts.sh): the keypad's Chinese face names and their Latin
#   names fall back, under Wine, to a font without Latin glyphs; each is mapped to the face the
#   X11 program draws it with.
# - Glyphs without antialiasing on this display (Xft.antialias off, which Wine's X11 driver
#   follows): Wine then draws AR PL UMing's embedded bitmaps at the small keys' sizes, as
#   Windows draws SimSun's. Antialiased, UMing's light outlines at 12 to 14 px come out pale
#   and never reach the caption's colour.
# - NumLock on in the X server, so keypad digit codes type digits. A Wine program picks the
#   new lock state up with the next real X key event it sees (see tovik_sync_lock_states in
#   wine-session.sh).
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the test prefix}"
: "${DISPLAY:?run this inside an x-session}"

num_lock_on() { xset q | grep -q 'Num Lock: *on'; }
unsmoothed() { xrdb -query | grep -qx 'Xft.antialias:[[:space:]]*0'; }

"$(dirname "$0")/../../../scripts/wine-fonts.sh"

if ! unsmoothed; then
    echo 'Xft.antialias: 0' | xrdb -merge
    unsmoothed || { echo "wine-display-setup: Xft.antialias not set" >&2; exit 1; }
fi

if ! num_lock_on; then
    xdotool key Num_Lock
    num_lock_on || { echo "wine-display-setup: NumLock did not turn on" >&2; exit 1; }
fi
echo "wine display setup done: $WINEPREFIX on $DISPLAY"
