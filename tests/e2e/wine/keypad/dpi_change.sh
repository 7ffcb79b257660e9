#!/usr/bin/env bash
# The keypad opens in its place, never anywhere else first; told that its monitor's DPI
# changed ($TOVIK_NEW_DPI), as Windows tells it when it is moved to a monitor of another scale,
# it is laid out again at that DPI: it takes the suggested place at the design's size there,
# shows every pixel as the program paints it at that DPI, see-through where the design is, and
# a click at a key's new place types that key into the receiver, which keeps the focus.
#
#   dpi_change.sh KEYPAD-SESSION-ARGS... DPI-CHANGE.exe
source "$(dirname "$0")/keypad-session.sh" "$@"
dpi_change_exe=${8:?the dpi_change helper}
readonly new_dpi=${TOVIK_NEW_DPI:?the DPI to change to}
keypad_begin
receiver_begin
receiver_aside

# Every place the top-level windows take, from before the keypad exists: listening once the
# receiver's moves show.
xev -root -event substructure >"$work/placements.log" 2>&1 &
tovik_wine_pids+=($!)
deadline=$((SECONDS + tovik_wait_seconds))
for ((y = 1; ; y = 1 - y)); do
    xdotool windowmove "$tovik_receiver_window" 0 "$y"
    grep -q '^ConfigureNotify' "$work/placements.log" && break
    [ $SECONDS -lt $deadline ] || fail "xev shows no window moving"
    sleep 0.05
done
xdotool windowmove "$tovik_receiver_window" 0 0
keypad_start
read -r screen_width _ < <(xdpyinfo | awk '/dimensions:/ {sub("x", " ", $2); print $2}')
[ $((keypad_x + keypad_width)) -eq "$screen_width" ] ||
    fail "right edge at $((keypad_x + keypad_width)), the screen ends at $screen_width"
# Its X window was made, configured and mapped in that place and nowhere else.
window_hex=$(printf '0x%x' "$keypad_window")
places=$(awk -v w="$window_hex" '
    /^(CreateNotify|ConfigureNotify)/ {event = 1; next}
    event && $0 ~ ("window " w ",") {
        match($0, /\(-?[0-9]+,-?[0-9]+\)/); print substr($0, RSTART, RLENGTH)
    }
    {event = 0}' "$work/placements.log" | sort -u)
[ "$places" = "($keypad_x,$keypad_y)" ] ||
    fail "the keypad's window was placed at $(tr '\n' ' ' <<<"$places")before ($keypad_x,$keypad_y)"

# The DPI changes.
wine "$dpi_change_exe" "$new_dpi" | tr -d "\r" >"$work/dpi-change.out"
read -r _ answer scaled_width scaled_height < <(grep '^scaled ' "$work/dpi-change.out")
keypad_read_design "$new_dpi"
[ "$answer $scaled_width $scaled_height" = "1 $keypad_width $keypad_height" ] ||
    fail "asked its size at $new_dpi dpi, the keypad answered $answer with" \
        "${scaled_width}x$scaled_height, not the design's ${keypad_width}x$keypad_height"
# The suggested place: the right edge and the top kept.
want_x=$((screen_width - keypad_width)) want_y=$keypad_y
deadline=$((SECONDS + tovik_wait_seconds))
until read -r width height < <(xwininfo -id "$keypad_window" | awk '/Width:/ {w = $2}
        /Height:/ {h = $2} END {print w, h}') && keypad_window_origin &&
    [ "$keypad_x $keypad_y $width $height" = "$want_x $want_y $keypad_width $keypad_height" ]; do
    [ $SECONDS -lt $deadline ] ||
        fail "the window is ${width}x$height+$keypad_x+$keypad_y, not the suggested" \
            "${keypad_width}x$keypad_height+$want_x+$want_y"
    sleep 0.05
done

# Painted again at the new DPI: every pixel as the program paints it there, the background
# see-through.
keypad_painted "$new_dpi"
keypad_wait_for "the keypad painted at $new_dpi dpi" < <(cat "$work/painted.txt" "$work/see-through.txt")
if grep -q ' 0000FF$' "$work/waiting.px"; then fail "see-through blue shows on the screen"; fi
keypad_shot "at-$new_dpi-dpi"

# The mouse finds the keys at their new places.
sample=(Label2:6 Label2:15 Label1:2 Label1:11 Label3:8 Label3:9 Label3:13 Label4:0 Label4:1)
first=$(($(log_lines) + 1))
for key in "${sample[@]}"; do keypad_click "${key%:*}" "${key#*:}"; done
keys_arrive "$first" "${sample[@]}"
[ "$(xdotool getwindowfocus)" = "$tovik_receiver_window" ] || fail "the receiver lost the focus"
echo "PASS: laid out again at $new_dpi dpi"
