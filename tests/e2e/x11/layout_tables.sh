# shellcheck shell=bash
# What the operator, bracket and a function key type on other layouts, as --expect arguments of
# the key driver. Written by hand from the rule per code (docs/architecture.md: "-" and "=" are
# the keys carrying "-" and "+", "/" the key at the US slash place AB10, "^" "(" ")" Shift with
# the number-row keys AE06 AE09 AE10, "*" "+" "." and the digits keypad keys) and these keys on
# each layout's chart (xkb-data's symbols/de, fr, ru):
#
#   layout        AE06    AE09    AE10    AE11    AE12    AD12    AB10
#   de            6 &     9 )     0 =     ß ?     ´ `     + *     - _
#   fr            - 6     ç 9     à 0     ) °     = +     $ £     ! §
#   ru (group 2)  6 :     9 (     0 )     - _     = +     ъ Ъ     . ,
#
# shellcheck disable=SC2034  # used by the scripts that source this
layout_de=('Label2:0=1' 'Label2:10=*' 'Label2:11=+' 'Label2:12=-' 'Label2:13=-' 'Label2:14=.'
           'Label2:15=+' 'Label1:0=&' 'Label1:10=)' 'Label1:11==' 'Label1:2=sum)=')
# shellcheck disable=SC2034
layout_fr=('Label2:0=1' 'Label2:10=*' 'Label2:11=+' 'Label2:12=-' 'Label2:13=!' 'Label2:14=.'
           'Label2:15==' 'Label1:0=6' 'Label1:10=9' 'Label1:11=0' 'Label1:2=sum90'
           'Label1:4=abs90')
# Letters of the first group's keys type Cyrillic in the second, as VK_A..VK_Z do on Windows:
# only keys that type ASCII are listed.
# shellcheck disable=SC2034
layout_ru=('Label2:0=1' 'Label2:10=*' 'Label2:11=+' 'Label2:12=-' 'Label2:13=.' 'Label2:14=.'
           'Label2:15==' 'Label1:0=:' 'Label1:10=(' 'Label1:11=)')

# expect_args NAME: the driver's --expect arguments for layout_NAME.
expect_args() {
    local -n table="layout_$1"
    local entry
    for entry in "${table[@]}"; do printf -- '--expect\n%s\n' "$entry"; done
}
