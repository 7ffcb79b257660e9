#!/usr/bin/env bash
# Runs a command in a Wine prefix of its own among the build's prefix slots, so that tests under
# Wine run side by side: two programs in one prefix share its wineserver, and the tests that
# show windows end all of a prefix's processes before and after they run. Each slot is a copy
# of the build's prefix ($TOVIK_WINE_BASE, made by the wine_prefix test), made on its first use
# and kept; a slot is held (flock) for the command's whole run, also against other ctest runs
# on the same build tree. A free slot is taken when there is one, else the command waits for one.
#
#   wine-slot.sh COMMAND [ARGS...]   with TOVIK_WINE_BASE and TOVIK_WINE_SLOTS (a number) set
set -euo pipefail
: "${TOVIK_WINE_BASE:?names the Wine prefix of the build}"
slots=${TOVIK_WINE_SLOTS:?says how many prefixes tests may use at once}
[ -f "$TOVIK_WINE_BASE/system.reg" ] || { echo "wine-slot: no prefix at $TOVIK_WINE_BASE" >&2; exit 1; }

slot=
for ((i = 0; i < slots; i++)); do
    exec {lock}>>"$TOVIK_WINE_BASE-$i.lock"
    if flock --nonblock "$lock"; then slot=$i; break; fi
    exec {lock}>&-
done
if [ -z "$slot" ]; then
    slot=$(($$ % slots))
    exec {lock}>>"$TOVIK_WINE_BASE-$slot.lock"
    flock "$lock"
fi

export WINEPREFIX=$TOVIK_WINE_BASE-$slot
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    rm -rf "$WINEPREFIX" "$WINEPREFIX.part"
    cp -a "$TOVIK_WINE_BASE" "$WINEPREFIX.part"
    mv "$WINEPREFIX.part" "$WINEPREFIX"
fi
# The lock stays with this shell; the command must not inherit it, or a program it leaves
# running (a wineserver lingering) would hold the slot after the test.
"$@" {lock}>&-
