#!/usr/bin/env bash
# Starts the native program, build/linux/tovik: in a Wayland session (WAYLAND_DISPLAY set) as a
# Wayland client where the compositor offers the layer shell and the virtual keyboard, else on
# your X display, typing through the desktop portal in a GNOME or KDE Wayland session (the
# program chooses). With no display at all it
# shows the keypad at work instead: in a virtual display it clicks a formula into a receiving
# window, prints what arrived there and saves a screenshot as build/demo.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/linux
tovik=$build/tovik
receiver=$build/tests/e2e/x11/tovik_x11_receiver
probe=$build/tests/e2e/x11/window/tovik_x11_window_probe
design=$build/tests/e2e/harness/tovik_design_pixels

[ -x "$tovik" ] || { echo "run-linux: $tovik is not built (make build-linux)" >&2; exit 1; }

if [ "${1:-}" != --demo ]; then
    if [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${DISPLAY:-}" ]; then exec "$tovik"; fi
    echo "run-linux: there is no display (WAYLAND_DISPLAY and DISPLAY are unset), so the keypad cannot open here."
    echo "run-linux: showing it at work on a virtual display instead."
    for tool in "$receiver" "$probe" "$design"; do
        [ -x "$tool" ] || { echo "run-linux: $tool is not built (make build-linux)" >&2; exit 1; }
    done
    exec "$root/tests/e2e/harness/x-session.sh" -- "$0" --demo
fi

# Inside the virtual display.
# shellcheck source=tests/e2e/harness/processes.sh
source "$root/tests/e2e/harness/processes.sh"
# shellcheck source=tests/e2e/harness/keypad-ready.sh
source "$root/tests/e2e/harness/keypad-ready.sh"
# until_true SECONDS WHAT COMMAND...: waits, bounded, for the command to succeed.
until_true() {
    local deadline=$((SECONDS + $1)) what=$2
    shift 2
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] ||
            { echo "run-linux: the demonstration got stuck waiting for $what" >&2; exit 1; }
        sleep 0.05
    done
}

"$receiver" --name "Spreadsheet cell" --geometry 480x200+40+160 >"$work/receiver.log" &
pids+=($!)
until_true 20 "the receiving window" grep -q '^ready' "$work/receiver.log"
"$tovik" &
pids+=($!)
until_true 20 "the keypad's window" xdotool search --onlyvisible --name '^Tovik$'
window=$(xdotool search --onlyvisible --name '^Tovik$' | head -n 1)
TOVIK_DESIGN_PIXELS=$design keypad_wait_ready_x11 "$window" ||
    { echo "run-linux: the keypad never became ready for input" >&2; exit 1; }
left=$keypad_ready_x top=$keypad_ready_y

# =SUM(12+34)*2 and Enter: "Sum" types sum(), "←" takes its ")" back.
keys=("Label2:15 =" "Label1:2 Sum" "Label4:1 ←" "Label2:0 1" "Label2:1 2" "Label2:11 +"
    "Label2:2 3" "Label2:3 4" "Label1:11 )" "Label2:10 *" "Label2:1 2" "Label4:0 Enter")
echo "run-linux: clicking ${#keys[@]} keys:$(printf ' "%s"' "${keys[@]#* }")"
for key in "${keys[@]}"; do
    read -r x y <<<"$("$probe" centre "${key%% *}")"
    xdotool mousemove $((left + x)) $((top + y)) click 1
done
until_true 20 "the Enter key in the receiving window" grep -q 'keysym=Return' "$work/receiver.log"
import -window root "$root/build/demo.png"

# What the receiving window got, with Backspace applied as a text field would.
text=$(sed -n 's/^KeyPress .* text="\(.*\)"$/\1/p' "$work/receiver.log" | tr -d '\n')
line=
while [ -n "$text" ]; do
    case $text in
        '\x08'*) line=${line%?}; text=${text#????} ;;
        '\x0D'*) line+=" [Enter]"; text=${text#????} ;;
        *) line+=${text:0:1}; text=${text:1} ;;
    esac
done
echo "run-linux: the focused window received: $line"
if grep -q '^FocusOut mode=Normal' "$work/receiver.log"; then
    echo "run-linux: and lost the focus, which it should not have" >&2
    exit 1
fi
echo "run-linux: it kept the keyboard focus throughout; screenshot: build/demo.png"
