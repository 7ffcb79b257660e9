#!/usr/bin/env bash
# Every key, sent through the real Windows keyboard, types its text into a focused receiver on
# each keyboard layout of the table; Wine takes its layout from the X server's when it starts,
# so each layout gets a Wine of its own. Runs inside an x-session with the test's WINEPREFIX:
#
#   layouts.sh RECEIVER-EXE DRIVER-EXE WORK-DIR
set -euo pipefail
receiver=$1 driver=$2 work=$3
source "$(dirname "$0")/wine-session.sh"
trap 'tovik_wine_stop; setxkbmap us' EXIT

# setxkbmap's arguments, and the group to lock ("-" for none). Not de(neo): Wine 8 itself
# types its letter keys' fourth level there (VK_S typed "¿" where ToUnicodeEx says "s") and its
# keypad digits nothing, whatever the program sends.
layouts=("us|-" "de|-" "fr|-" "es|-" "jp|-" "us -variant dvorak|-" "ara|-" "us,ru|1")

rm -rf "$work"
mkdir -p "$work"
failed=()
for entry in "${layouts[@]}"; do
    IFS='|' read -r layout group <<<"$entry"
    echo "== layout $layout${group/#-/}"
    log=$work/receiver-${#failed[@]}-${layout//[^a-z,]/_}.log
    tovik_wine_begin
    # shellcheck disable=SC2086  # the layout's words are setxkbmap's arguments
    setxkbmap -layout $layout
    tovik_start_receiver "$receiver" "$log"
    tovik_sync_lock_states "$log"
    if [ "$group" != - ]; then
        # The keysym on a spare keycode, pressed once: XKB locks the next group.
        xdotool key ISO_Next_Group
    fi
    if ! wine "$driver" "$(tovik_windows_path "$log")" --text; then
        failed+=("$layout")
        tail -n 20 "$log"
    fi
    tovik_wine_stop
done
[ ${#failed[@]} -eq 0 ] || { echo "FAIL: layouts ${failed[*]}" >&2; exit 1; }
echo "PASS: every key typed its text on every layout"
