#!/usr/bin/env bash
# On a desktop without any CJK font every caption still draws: the fonts the design names
# ("宋体", "黑体", "隶书") fall back to a Latin font, and no caption comes out as missing-glyph
# boxes. The same check runs first with the system's fonts, as it is installed here.
#
#   no_cjk_font_test.sh DRIVER TOVIK
set -euo pipefail
driver=$1 tovik=$2
source "$(dirname "$0")/session-lib.sh"
without_cjk=$(cd "$(dirname "$0")" && pwd)/fonts-without-cjk.conf

captions() {  # WHEN [ENV...]: starts the keypad, checks its captions, ends it
    local when=$1
    shift
    start_keypad "$tovik" env "$@"
    "$driver" captions --window "$keypad_window" || fail "$when: captions missing"
    kill -s TERM "$keypad_pid"
    wait_ended "$keypad_pid" "the keypad"
    echo "ok: $when"
}

captions "with the system's fonts"
[ -z "$(FONTCONFIG_FILE=$without_cjk fc-list :lang=zh-cn family)" ] ||
    fail "the configuration without CJK fonts still has some"
captions "without any CJK font" FONTCONFIG_FILE="$without_cjk"
