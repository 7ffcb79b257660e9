#!/usr/bin/env bash
# Makes (once) the Wine prefix the Windows tests run in: $WINEPREFIX.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the test prefix}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    # No display is needed to make a prefix; keep wineboot from asking for Mono or Gecko.
    WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY='' wineboot -i
fi
wineserver -w
echo "wine prefix ready: $WINEPREFIX"
