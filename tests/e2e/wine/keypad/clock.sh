#!/usr/bin/env bash
# The corner label shows the signature at start, exactly as painted; from the sixth tick two
# lines, the date above the time, renewed every second.
source "$(dirname "$0")/keypad-session.sh" "$@"
keypad_begin
keypad_start
keypad_shot start  # just after the first paint, long before the sixth tick

keypad_rect Label5
# The label's pixels of a shot, as "X Y COLOUR" in client pixels.
label_pixels() {
    awk -v l="$(sx "$L")" -v t="$(sy "$T")" -v r="$(sx "$R")" -v b="$(sy "$B")" \
        -v x0="$keypad_x" -v y0="$keypad_y" \
        '$1 >= l && $1 < r && $2 >= t && $2 < b {print $1 - x0, $2 - y0, $3}' "$work/$1.px"
}
# The label as painted alone, "X Y COLOUR" in client pixels: the signature, or the clock at a
# second since 1970.
painted_label() {  # OUT [SECONDS]
    wine "$render_exe" "$(tovik_windows_path "$work/painted.ppm")" "$keypad_dpi" ${2:+"$2"}
    /usr/bin/convert "$work/painted.ppm" -crop "$((R - L))x$((B - T))+$L+$T" +repage -depth 8 txt:- |
        awk -v l="$L" -v t="$T" -F'[ ,:]+' 'NR > 1 {print $1 + l, $2 + t, substr($0, index($0, "#") + 1, 6)}' \
        >"$1"
}
painted_label "$work/signature.txt"
diff <(label_pixels start) "$work/signature.txt" >/dev/null ||
    keypad_fail "Label5 at start is not the signature as painted"

# Rows of the label that hold red text, as "FIRST LAST" bands of consecutive rows.
text_bands() {
    label_pixels "$1" | awk '$3 == "FF0000" {red[$2] = 1} END {
        for (y = 0; y < 10000; y++) {
            if ((y in red) && !inside) { printf "%d ", y; inside = 1 }
            if (!(y in red) && inside) { printf "%d\n", y - 1; inside = 0 }
        }}'
}
[ "$(text_bands start | wc -l)" -eq 1 ] || keypad_fail "the signature is not one line"

two_lines() {
    local deadline=$((SECONDS + tovik_wait_seconds))
    until keypad_shot "$1" && [ "$(text_bands "$1" | wc -l)" -eq 2 ]; do
        [ $SECONDS -lt $deadline ] || keypad_fail "Label5 does not show two lines: $(text_bands "$1")"
        sleep 0.1
    done
}
two_lines clock
# The date line above stays while the time line below changes with the seconds.
read -r date_top date_bottom < <(text_bands clock | head -n 1)
deadline=$((SECONDS + tovik_wait_seconds))
until two_lines later && ! diff -q <(label_pixels clock | awk -v b="$date_bottom" '$2 > b') \
    <(label_pixels later | awk -v b="$date_bottom" '$2 > b') >/dev/null; do
    [ $SECONDS -lt $deadline ] || keypad_fail "the time line does not change"
    sleep 0.1
done
diff -q <(label_pixels clock | awk -v b="$date_bottom" '$2 <= b') \
    <(label_pixels later | awk -v b="$date_bottom" '$2 <= b') >/dev/null ||
    keypad_fail "the date line changed with the time"
echo "ok: the clock caption as designed"

# The second shown is the wall clock's: a shot half-way through a second (taken again should
# the second turn while it is taken) shows the clock painted for that second.
for instant in 1 2 3; do
    for _ in $(seq 10); do
        sleep "0.$(printf %03d $(((1500 - 10#$(date +%N | cut -c1-3)) % 1000)))"
        second=$(date +%s)
        keypad_shot wall
        [ "$(date +%s)" != "$second" ] || break
    done
    painted_label "$work/wall.txt" "$second"
    if ! diff -q <(label_pixels wall) "$work/wall.txt" >/dev/null; then
        painted_label "$work/behind.txt" $((second - 1))
        diff -q <(label_pixels wall) "$work/behind.txt" >/dev/null &&
            keypad_fail "at instant $instant the clock is a second behind the wall clock"
        keypad_fail "at instant $instant the clock does not show the wall clock's second $second"
    fi
done
echo "PASS: the clock caption as designed, at the wall clock's second at 3 instants"
