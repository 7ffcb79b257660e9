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

# setxkbmap's arguments, and the group to lock ("-" for none). With us,ru's second group locked,
# Wine 8 still reports the US layout and types its first group for injected keys (VK_S typed
# "s"): that row shows the keys unharmed by the lock there; the seam's tests cover a Russian
# layout's own answers. Not de(neo): Wine 8 itself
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
        # Locked without key events (xdotool puts the group back after its keys): XkbLockGroup.
        python3 -c "import ctypes, sys
x = ctypes.CDLL('libX11.so.6'); x.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x.XOpenDisplay(None)); state = ctypes.create_string_buffer(64)
x.XkbLockGroup(d, 0x100, $group); x.XkbGetState(d, 0x100, state)
sys.exit(0 if state.raw[0] == $group else 1)" || { echo "FAIL: group $group not locked" >&2; exit 1; }
    fi
    if ! wine "$driver" "$(tovik_windows_path "$log")" --text; then
        failed+=("$layout")
        tail -n 20 "$log"
    fi
    tovik_wine_stop
done
[ ${#failed[@]} -eq 0 ] || { echo "FAIL: layouts ${failed[*]}" >&2; exit 1; }
echo "PASS: every key typed its text on every layout"
