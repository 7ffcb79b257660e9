#!/usr/bin/env bash
# Every caption shows whole inside its label as the Windows program's painter draws it, with
# the prefix's font replacements, at the session's DPI; geometry.sh shows that the screen is
# what that painter draws.
source "$(dirname "$0")/keypad-session.sh" "$@"
caption_fit_exe=$8  # after the seven arguments of keypad-session.sh
keypad_begin
# Into a file, not a pipe: a wineserver started by this wine would hold a pipe open.
status=0
wine "$caption_fit_exe" "$keypad_dpi" >"$work/caption-fit.txt" 2>&1 || status=$?
tr -d '\r' <"$work/caption-fit.txt"
[ "$status" -eq 0 ] || fail "captions cut or on their borders (above)"
echo "PASS: every caption whole inside its label at $keypad_dpi dpi"
