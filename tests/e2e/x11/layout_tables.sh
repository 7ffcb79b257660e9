# shellcheck shell=bash
# The keyboard layouts every key must type its text on ("arrives" in the key fixture), as
# setxkbmap's arguments and the group to lock ("-" for none): among them a dead-key caret (de),
# brackets without Shift (fr), AltGr-only characters (de(neo): brackets on its third level),
# letters elsewhere (us(dvorak)), mirrored brackets and no Latin letters (ara), and a Cyrillic
# second group active over a Latin first one (us,ru).
# shellcheck disable=SC2034  # used by the scripts that source this
layouts=("us|-" "de|-" "fr|-" "es|-" "jp|-" "us -variant dvorak|-" "de -variant neo|-" "ara|-"
         "us,ru|1")

# layout_args ENTRY: setxkbmap's arguments of a table entry, one a line.
layout_args() { local IFS=' '; printf -- '-layout\n'; printf '%s\n' ${1%|*}; }
# group_args ENTRY: the driver's --group arguments of a table entry, one a line.
group_args() { [ "${1#*|}" = - ] || printf -- '--group\n%s\n' "${1#*|}"; }
