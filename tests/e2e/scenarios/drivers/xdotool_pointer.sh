# shellcheck shell=bash
# The pointer verbs of the drivers whose pointer is X's core pointer (x11.sh, wine.sh), moved
# by xdotool to client points of the keypad: the driver's to_screen places them.

button_number() { case $1 in left) echo 1 ;; right) echo 3 ;; esac; }
# shellcheck disable=SC2046
pointer_to() { xdotool mousemove $(to_screen "$1" "$2"); }
# shellcheck disable=SC2046
click_at() { xdotool mousemove $(to_screen "$2" "$3") click "$(button_number "$1")"; }
# shellcheck disable=SC2046
press_at() { xdotool mousemove $(to_screen "$2" "$3") mousedown "$(button_number "$1")"; }
# shellcheck disable=SC2046
release_at() { xdotool mousemove $(to_screen "$2" "$3") mouseup "$(button_number "$1")"; }
drag_pointer() {  # X Y STEPS DX DY
    local px py step
    read -r px py <<<"$(to_screen "$1" "$2")"
    xdotool mousemove "$px" "$py" mousedown 1
    for ((step = 1; step <= $3; step++)); do xdotool mousemove $((px + step * $4)) $((py + step * $5)); done
    xdotool mouseup 1
}
