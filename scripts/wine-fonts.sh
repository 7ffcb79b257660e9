#!/usr/bin/env bash
# Font replacements in $WINEPREFIX for the design's face names: under Wine, "宋体", "黑体" and
# "隶书" (and SimSun, SimHei, LiSu) fall back to a font without Latin glyphs, so captions would
# draw as empty boxes. Each name is replaced by the first of its families in
# toolkit/font_families.txt that is installed: the faces the X11 program draws with.
# Idempotent; on a prefix that has them it starts no Wine process.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the Wine prefix}"
table=$(cd "$(dirname "$0")/.." && pwd)/toolkit/font_families.txt

# "NAME<TAB>FAMILY" for every name of the table that has an installed family.
replacements() {
    local names families family name
    while IFS=: read -r names families; do
        case $names in '#'* | '') continue ;; esac
        while IFS= read -r family; do
            family=$(sed 's/^ *//; s/ *$//' <<<"$family")
            [ -n "$(fc-list ":family=$family" family)" ] || continue
            for name in $names; do printf '%s\t%s\n' "$name" "$family"; done
            break
        done < <(tr ',' '\n' <<<"$families")
    done <"$table"
}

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
    local section name family
    [ -f "$WINEPREFIX/user.reg" ] || return 1
    section=$(awk '/^\[Software\\\\Wine\\\\Fonts\\\\Replacements\]/ {on = 1; next}
                   on && /^\[/ {exit} on' "$WINEPREFIX/user.reg")
    while IFS=$'\t' read -r name family; do
        grep -qxF "\"$(reg_file_name "$name")\"=\"$family\"" <<<"$section" || return 1
    done <<<"$wanted"
}

replace_fonts() {
    local work name family
    work=$(mktemp -d)
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n'
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
        while IFS=$'\t' read -r name family; do printf '"%s"="%s"\r\n' "$name" "$family"; done <<<"$wanted"
    } | iconv -f UTF-8 -t UTF-16 >"$work/fonts.reg"
    wine regedit /S "$(winepath -w "$work/fonts.reg")"
    # The registry reaches user.reg when the prefix's server has written it out.
    wineserver -w
    rm -rf "$work"
}

wanted=$(replacements)
if [ -z "$wanted" ]; then
    echo "wine-fonts: none of the families in $table is installed (scripts/install-deps.sh)" >&2
    exit 1
fi
if ! fonts_replaced; then
    replace_fonts
    fonts_replaced || { echo "wine-fonts: font replacements not in the registry" >&2; exit 1; }
fi
