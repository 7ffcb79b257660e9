#!/usr/bin/env bash
# Reads an ELF program's headers and fails unless it is hardened: position-independent (PIE),
# full RELRO (a read-only relocation segment and immediate binding), a non-executable stack,
# the stack protector and _FORTIFY_SOURCE (calls of glibc's checked variants). A shared object
# the program loads (--library) is position-independent as any is, without the PIE flag.
#
#   check-elf.sh [--readelf PATH] [--library] BINARY
#
# Exits 77 (skipped) when BINARY has not been built yet.
set -euo pipefail

readelf=readelf
if [ "${1:-}" = --readelf ]; then readelf=$2; shift 2; fi
library=false
if [ "${1:-}" = --library ]; then library=true; shift; fi
binary=${1:?usage: check-elf.sh [--readelf PATH] [--library] BINARY}

if [ ! -e "$binary" ]; then
    echo "SKIP: $binary is not built yet"
    exit 77
fi

headers=$("$readelf" -W --file-header --program-headers --dynamic "$binary")
symbols=$("$readelf" -W --dyn-syms "$binary")

# shellcheck source=tests/hardening/checks.sh
source "$(dirname "$0")/checks.sh"
has() { grep -Eq -- "$1" <<<"$2"; }

if $library; then
    check PIE "ELF type is not DYN" has "Type: +DYN" "$headers"
else
    check PIE "ELF type is not DYN with the PIE flag" \
        eval 'has "Type: +DYN" "$headers" && has "FLAGS_1.*PIE" "$headers"'
fi
check RELRO "no GNU_RELRO segment" has "^ *GNU_RELRO " "$headers"
check BIND_NOW "lazy binding leaves the GOT writable" \
    has "\((FLAGS|FLAGS_1)\).*[^_]NOW" "$headers"
check NX-stack "GNU_STACK missing or executable" has "^ *GNU_STACK( +[^ ]+){5} +RW +" "$headers"
check stack-protector "no call of __stack_chk_fail" has " UND __stack_chk_fail" "$symbols"
check FORTIFY_SOURCE "no call of a checked glibc function (__*_chk)" \
    has " UND __[a-z0-9_]+_chk(@|$)" "$symbols"

verdict "$binary"
