#!/usr/bin/env bash
# Builds the Windows .zip from this build with CPack into a scratch directory and checks it:
# tovik.exe, a readme and the licence at the top, nothing else; the readme says what the
# program is, how to start it and that it needs nothing else; the exe inside is hardened and
# needs no DLL beside it.
#
#   check-zip.sh CPACK CPACK_CONFIG CHECK_PE OBJDUMP
set -euo pipefail
cpack=$1 config=$2 check_pe=$3 objdump=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" --config "$config" -G ZIP -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the .zip"; }
zip=$(ls "$work"/out/*.zip)
echo "built $(basename "$zip")"
(cd "$work" && mkdir unpacked && cd unpacked && cmake -E tar xf "$zip")
contents=$(cd "$work/unpacked" && find . -type f | sort | tr '\n' ' ')
[ "$contents" = "./LICENSE.txt ./README.txt ./tovik.exe " ] || fail "the zip holds: $contents"
echo "ok: the zip holds tovik.exe, README.txt and LICENSE.txt"

readme=$work/unpacked/README.txt
version=$(sed -n 's/^tovik-\(.*\)-windows-x64\.zip$/\1/p' <<<"$(basename "$zip")")
for said in "version $version" "floating keypad" "double-click tovik.exe" "needs nothing else" \
            "shell:startup" "--help"; do
    grep -qF -- "$said" "$readme" || fail "the readme does not say \"$said\""
done
! grep -q '@' "$readme" || fail "the readme holds a placeholder: $(grep '@' "$readme")"
echo "ok: the readme says what tovik.exe is, its version, how to start it (also at sign-in) and that it needs nothing else"
"$check_pe" --objdump "$objdump" "$work/unpacked/tovik.exe"
