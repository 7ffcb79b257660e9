#!/usr/bin/env bash
# Makes (once) the Wine prefix the Windows tests run in: $WINEPREFIX.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the test prefix}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    # No display is needed to make a prefix; keep wineboot from asking for Mono or Gecko.
    # Debian's wine64 without wine32 (i386) cannot fill the prefix's 32-bit half, which the
    # 64-bit tovik.exe never uses; the one alarming line wineboot prints about it is left out:
    #   wine: failed to open L"C:\\windows\\syswow64\\rundll32.exe": c0000135
    { WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY='' wineboot -i && wineserver -w; } 2>&1 |
        { grep -v 'syswow64.*rundll32\.exe": c0000135$' || true; } >&2
fi
wineserver -w
echo "wine prefix ready: $WINEPREFIX"
