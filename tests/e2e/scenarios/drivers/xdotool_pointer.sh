# shellcheck shell=bash
# The pointer verbs of the drivers whose pointer is X's core pointer (x11.sh, wine.sh), moved
# by xdotool to client points of the keypad: the driver's to_screen places them.

button_number() { case $1 in left) echo 1 ;; right) echo 3 ;; esac; }
pointer_to() { local px py; on_screen "$1"; xdotool mousemove "$px" "$py"; }
click_at() { local px py; on_screen "$2"; xdotool mousemove "$px" "$py" click "$(button_number "$1")"; }
press_at() { local px py; on_screen "$2"; xdotool mousemove "$px" "$py" mousedown "$(button_number "$1")"; }
release_at() { local px py; on_screen "$2"; xdotool mousemove "$px" "$py" mouseup "$(button_number "$1")"; }
drag_pointer() {  # POINT STEPS DX DY
    local px py step
    on_screen "$1"
    xdotool mousemove "$px" "$py" mousedown 1
    for ((step = 1; step <= $2; step++)); do xdotool mousemove $((px + step * $3)) $((py + step * $4)); done
    xdotool mouseup 1
}
