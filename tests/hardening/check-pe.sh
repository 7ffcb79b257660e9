#!/usr/bin/env bash
# Reads a Windows program's PE headers and fails unless it is hardened: ASLR (DYNAMIC_BASE,
# with the relocations that let the loader move it, and HIGH_ENTROPY_VA), DEP (NX_COMPAT) and
# Terminal Server awareness (TERMINAL_SERVICE_AWARE, so a Remote Desktop host runs it without
# compatibility shims); and it must import only DLLs that every Windows has, so the one exe
# runs on its own.
#
#   check-pe.sh [--objdump PATH] PROGRAM.exe
#
# Exits 77 (skipped) when the program has not been built yet.
set -euo pipefail

objdump=objdump
if [ "${1:-}" = --objdump ]; then objdump=$2; shift 2; fi
binary=${1:?usage: check-pe.sh [--objdump PATH] PROGRAM.exe}

if [ ! -e "$binary" ]; then
    echo "SKIP: $binary is not built yet"
    exit 77
fi

headers=$("$objdump" -p "$binary")
# Windows' own DLLs; anything else (the MinGW runtime above all) would have to ship beside it.
system_dlls='^(kernel32|user32|gdi32|msvcrt|ucrtbase|advapi32|shell32|ole32|oleaut32|comctl32|comdlg32|imm32|msimg32|uxtheme|dwmapi|shcore|shlwapi|version|winmm|ws2_32|api-ms-win-[a-z0-9-]+)\.dll$'

# shellcheck source=tests/hardening/checks.sh
source "$(dirname "$0")/checks.sh"
flag() { grep -qw "$1" <<<"$(sed -n '/^DllCharacteristics/,/^[A-Z]/p' <<<"$headers")"; }
relocated() { grep -Eq '^Entry 5 [0-9a-f]+ 0*[1-9a-f][0-9a-f]* Base Relocation Directory' <<<"$headers"; }
foreign_dlls() {
    grep -E '^[[:space:]]*DLL Name:' <<<"$headers" | awk '{print tolower($3)}' |
        grep -Ev "$system_dlls" || true
}

check DYNAMIC_BASE "the loader may not move the program" flag DYNAMIC_BASE
check relocations "no base relocations, so the program cannot be moved" relocated
check HIGH_ENTROPY_VA "ASLR limited to the low 4 GB" flag HIGH_ENTROPY_VA
check NX_COMPAT "data pages may be executed: no DEP" flag NX_COMPAT
check TERMINAL_SERVICE_AWARE "run under Terminal Server compatibility shims" \
    flag TERMINAL_SERVICE_AWARE
foreign=$(foreign_dlls | tr '\n' ' ')
check system-DLLs-only "imports ${foreign:-nothing}besides Windows' own DLLs" test -z "$foreign"

verdict "$binary"
