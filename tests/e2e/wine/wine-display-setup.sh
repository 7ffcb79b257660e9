#!/usr/bin/env bash
# Prepares the Wine prefix and the X display for tests that show Windows programs: run inside an
# x-session (DISPLAY set) with the test's WINEPREFIX. Idempotent; on a prepared prefix it starts
# no Wine process at all.
#
# - Font replacements: the keypad's Chinese face names and their Latin names fall back, under
#   Wine, to a font without Latin glyphs; every one of them is mapped to WenQuanYi Zen Hei.
# - NumLock on in the X server, so keypad digit codes type digits. A Wine program picks the
#   new lock state up with the next real X key event it sees (see tovik_sync_lock_states in
#   wine-session.sh).
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the test prefix}"
: "${DISPLAY:?run this inside an x-session}"

readonly replacement="WenQuanYi Zen Hei"
readonly faces=("宋体" "黑体" "隶书" SimSun SimHei LiSu)

# A value name as Wine writes it into user.reg: characters beyond ASCII as \x<hex>.
reg_file_name() {
    local units unit name=
    units=$(printf %s "$1" | iconv -f UTF-8 -t UTF-16BE | od -An -v -tx1 | tr -d ' \n')
    while [ -n "$units" ]; do
        unit=${units:0:4}
        units=${units:4}
        if [ "${unit:0:2}" = 00 ]; then
            name+=$(printf "\\x${unit:2:2}")
        else
            name+=$(printf '\\x%x' "0x$unit")
        fi
    done
    printf %s "$name"
}

fonts_replaced() {
    local section face
    [ -f "$WINEPREFIX/user.reg" ] || return 1
    section=$(awk '/^\[Software\\\\Wine\\\\Fonts\\\\Replacements\]/ {on = 1; next}
                   on && /^\[/ {exit} on' "$WINEPREFIX/user.reg")
    for face in "${faces[@]}"; do
        grep -qxF "\"$(reg_file_name "$face")\"=\"$replacement\"" <<<"$section" || return 1
    done
}

replace_fonts() {
    local work face
    work=$(mktemp -d)
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n'
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
        for face in "${faces[@]}"; do printf '"%s"="%s"\r\n' "$face" "$replacement"; done
    } | iconv -f UTF-8 -t UTF-16 >"$work/fonts.reg"
    wine regedit /S "$(winepath -w "$work/fonts.reg")"
    # The registry reaches user.reg when the prefix's server has written it out.
    wineserver -w
    rm -rf "$work"
}

num_lock_on() { xset q | grep -q 'Num Lock: *on'; }

if ! fonts_replaced; then
    replace_fonts
    fonts_replaced || { echo "wine-display-setup: font replacements not in the registry" >&2; exit 1; }
fi

if ! num_lock_on; then
    xdotool key Num_Lock
    num_lock_on || { echo "wine-display-setup: NumLock did not turn on" >&2; exit 1; }
fi
echo "wine display setup done: $WINEPREFIX on $DISPLAY"
