#!/usr/bin/env bash
# The keypad opens as designed: every control at its pixel place with its frame, the desktop
# showing between the panels and around the backdrops, everything else exactly as the program
# paints it; at the right edge of the screen, 133 px down; see-through pixels passing a click
# to the window beneath; a normal window raised later staying below it.
source "$(dirname "$0")/keypad-session.sh" "$@"
keypad_begin
receiver_begin
receiver_aside  # until it is moved beneath the keypad
keypad_start

# Placement.
read -r screen_width _ < <(xdpyinfo | awk '/dimensions:/ {sub("x", " ", $2); print $2}')
width=$(xwininfo -id "$keypad_window" | awk '/Width:/ {print $2}')
height=$(xwininfo -id "$keypad_window" | awk '/Height:/ {print $2}')
[ "$width $height" = "$keypad_width $keypad_height" ] ||
    fail "window is ${width}x$height, the design says ${keypad_width}x$keypad_height"
[ $((keypad_x + width)) -eq "$screen_width" ] ||
    fail "right edge at $((keypad_x + width)), the screen ends at $screen_width"
# 2000 twips: 133 px at 96 dpi, 200 px at 144 dpi.
top=$(((2000 * keypad_dpi + 720) / 1440))
[ "$keypad_y" -eq "$top" ] || fail "top edge at $keypad_y, not 2000 twips ($top px) down"
# The window's big and small icon, as Wine hands them to X, are the keypad picture at their
# sizes.
xprop -id "$keypad_window" -notype 32c _NET_WM_ICON | cut -d= -f2 | tr -d ',' | tr ' ' '\n' |
    grep . >"$work/window-icons.txt"
icon_sizes=$(awk '{v[NR] = $1} END {for (i = 1; i < NR; i += 2 + v[i] * v[i + 1]) print v[i]}' \
    "$work/window-icons.txt" | sort -nu)
[ "$(wc -w <<<"$icon_sizes")" -ge 2 ] || fail "the window has not a big and a small icon"
for size in $icon_sizes; do
    wine "$icon_check_exe" --picture "$size" | tr -d '\r' | tr ' ' '\n' >"$work/picture-$size.txt"
    awk -v size="$size" 'NR == FNR {want[NR] = $1; n = NR; next}
        {got[++m] = $1}
        END {
            for (i = 1; i < m; i += 2 + got[i] * got[i + 1]) {
                if (got[i] != size) continue
                for (k = 1; k <= n; k++) if (got[i + k - 1] != want[k]) exit 1
                found = 1
            }
            exit !found
        }' "$work/picture-$size.txt" "$work/window-icons.txt" ||
        fail "the window's ${size}x$size icon is not the keypad picture"
done

# A framed rectangle: its one-pixel frame, the pixels just inside and just outside each side.
framed() {  # NAME INDEX INSIDE OUTSIDE
    keypad_rect "$1" "$2"
    local mx=$(((L + R) / 2)) my=$(((T + B) / 2)) what="$1 $2"
    cat <<EOF
$(sx "$L") $(sy "$my") black $what left frame
$(sx $((L - 1))) $(sy "$my") $4 $what outside left
$(sx $((R - 1))) $(sy "$my") black $what right frame
$(sx "$R") $(sy "$my") $4 $what outside right
$(sx "$mx") $(sy "$T") black $what top frame
$(sx "$mx") $(sy $((T - 1))) $4 $what outside top
$(sx "$mx") $(sy $((B - 1))) black $what bottom frame
$(sx "$mx") $(sy "$B") $4 $what outside bottom
$(sx $((L + 1))) $(sy $((T + 1))) $3 $what inside top left
$(sx $((R - 2))) $(sy $((B - 2))) $3 $what inside bottom right
EOF
}

# A rounded backdrop and the borderless label on it: outline, fill, the corner left out, the
# label's own background.
backdrop() {  # SHAPE FILL LABEL LABEL-BACKGROUND
    keypad_rect "$1"
    local mx=$(((L + R) / 2)) my=$(((T + B) / 2))
    cat <<EOF
$(sx "$L") $(sy "$my") black $1 outline left
$(sx $((L + 1))) $(sy "$my") $2 $1 fill left
$(sx $((L - 1))) $(sy "$my") root $1 outside left
$(sx $((R - 1))) $(sy "$my") black $1 outline right
$(sx "$R") $(sy "$my") root $1 outside right
$(sx "$mx") $(sy "$T") black $1 outline top
$(sx "$mx") $(sy $((T + 1))) $2 $1 fill top
$(sx "$mx") $(sy $((B - 1))) black $1 outline bottom
$(sx "$mx") $(sy "$B") root $1 outside bottom
$(sx "$L") $(sy "$T") root $1 rounded corner
$(sx $((R - 1))) $(sy $((B - 1))) root $1 rounded corner
$(sx $((L + keypad_corner))) $(sy "$T") black $1 outline past the corner
EOF
    keypad_rect "$3"
    cat <<EOF
$(sx "$L") $(sy "$T") $4 $3 top left
$(sx $((R - 1))) $(sy $((B - 1))) $4 $3 bottom right
EOF
}

# The desktop between two controls: halfway across the gap, at a height both share.
gap() {  # A B x|y
    keypad_rect "$1"
    local al=$L at=$T ar=$R ab=$B
    keypad_rect "$2"
    if [ "$3" = x ]; then
        echo "$(sx $(((ar + L) / 2))) $(sy $(((T > at ? T : at) + 2))) root between $1 and $2"
    else
        echo "$(sx $(((L > al ? L : al) + 2))) $(sy $(((ab + T) / 2))) root between $1 and $2"
    fi
}

{
    for panel in Picture1 Picture2 Picture3 Picture4; do framed "$panel" -1 white root; done
    for key in $(awk 'NF == 7 && $2 >= 0 {print $1 ":" $2}' "$work/design.txt"); do
        framed "${key%:*}" "${key#*:}" white white
    done
    backdrop Shape1 grey Label6 grey
    backdrop Shape2 white Label5 white
    gap Picture1 Picture3 x
    gap Picture3 Picture4 x
    gap Picture3 Shape2 x
    gap Shape2 Shape1 x
    gap Picture1 Picture2 y
    gap Shape2 Picture4 y
    echo "$(sx 0) $(sy 0) root window corner"
    echo "$(sx $((keypad_width - 1))) $(sy $((keypad_height - 1))) root window corner"
} >"$work/places.txt"
keypad_shot placed
keypad_expect placed <"$work/places.txt"

# Everything else: each pixel the program paints in a colour other than the see-through blue
# is on the screen as painted; not one blue pixel shows. Label5 is left to the clock's test: its
# caption changes with the sixth tick.
keypad_painted "$keypad_dpi"
keypad_expect placed <"$work/painted.txt"
if grep -q ' 0000FF$' "$work/placed.px"; then fail "see-through blue shows on the screen"; fi

# The receiver beneath a see-through pixel between two panels gets the click there.
keypad_rect Picture1
first_right=$R gap_y=$(sy $(((T + B) / 2)))
keypad_rect Picture3
gap_x=$(sx $(((first_right + L) / 2)))
# The window manager's frame around a window: the top-level window the pointer reports.
toplevel_of() {
    local window=$1 parent
    while parent=$(xwininfo -tree -id "$window" | awk '/Parent window id:/ {print $4}') &&
        [ "$(xwininfo -tree -id "$parent" | awk '/Parent window id:/ {print $4}')" != 0x0 ]; do
        window=$parent
    done
    echo $((window))
}
receiver_toplevel=$(toplevel_of "$tovik_receiver_window")
deadline=$((SECONDS + tovik_wait_seconds))
# The move asked again until it shows: a window manager may pass over one request.
until xdotool windowmove "$tovik_receiver_window" $((gap_x - 60)) $((gap_y - 60)) &&
    xdotool mousemove "$gap_x" "$gap_y" &&
    [ "$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')" = "$receiver_toplevel" ]; do
    [ $SECONDS -lt $deadline ] || fail "the receiver is not beneath $gap_x,$gap_y"
    sleep 0.1
done
# A normal window mapped and raised later over the keypad's right part takes the focus...
keypad_rect Picture4
first=$(($(log_lines) + 1))
xmessage -geometry "+$(sx "$L")+$(sy "$T")" -name tovik-cover "covering the keypad" 2>/dev/null &
tovik_wine_pids+=($!)
tovik_wait_for_line "$receiver_log" '^WM_KILLFOCUS$' "$first"
cover=$(xdotool search --sync --onlyvisible --classname '^tovik-cover$' | head -n 1)
xdotool windowraise "$cover"
read -r cover_x cover_y cover_w cover_h < <(xwininfo -id "$cover" | awk '
    /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
[ "$cover_x" -le $(($(sx "$L") + 20)) ] && [ $((cover_x + cover_w)) -gt $(($(sx "$L") + 40)) ] &&
    [ "$cover_y" -le $(($(sy "$T") + 20)) ] && [ $((cover_y + cover_h)) -gt $(($(sy "$T") + 40)) ] ||
    fail "the covering window (${cover_w}x$cover_h+$cover_x+$cover_y) misses Picture4"
# ... and stays below the keypad.
keypad_shot covered
keypad_expect covered <"$work/painted.txt"
# The click on the see-through pixel reaches the receiver, which takes the focus back.
first=$(($(log_lines) + 1))
xdotool click 1
tovik_wait_for_line "$receiver_log" '^WM_SETFOCUS$' "$first"
echo "PASS: the keypad is shown as designed"
