#!/usr/bin/env bash
# The clock in locales whose encoding is not UTF-8: the date and time in their own characters,
# not their bytes read as UTF-8. The locales are made for the test in a folder of its own
# (LOCPATH); the probe writes the caption its own way, strftime and iconv.
#
#   clock_locale_test.sh TOVIK RECEIVER PROBE
TOVIK=$1 RECEIVER=$2 PROBE=$3
# shellcheck source=tests/e2e/x11/window/lib.sh
. "$(dirname "$0")/lib.sh"

red='#ff0000'
two_lines() { [ "$("$PROBE" text-lines "$window" Label5 "$red")" = 2 ]; }

mkdir "$work/locales"
for locale in ja_JP.EUC-JP zh_CN.GB18030 zh_TW.BIG5; do
    localedef -i "${locale%.*}" -f "${locale#*.}" "$work/locales/$locale" ||
        fail "cannot make the locale $locale (Debian: locales)"
    keypad_launcher=(env "LOCPATH=$work/locales" "LC_ALL=$locale")
    start_keypad
    wait_until "$tovik_patience" "the clock in $locale" two_lines
    for instant in 1 2; do
        behind=$("${keypad_launcher[@]}" "$PROBE" clock "$window") ||
            fail "$locale, instant $instant: the clock shows no caption of the locale ($behind)"
        [ "$behind" = 0 ] || fail "$locale, instant $instant: the clock is ${behind}s behind"
    done
    echo "ok: $locale: $(LOCPATH=$work/locales LC_ALL=$locale date +%x | iconv -f "${locale#*.}" -t UTF-8)"
    kill "$tovik_pid"
    wait_end "$tovik_pid"
done
