# shellcheck shell=bash disable=SC2034,SC2154
# (SC2034: close_endings, quick_clicks, keypad_pid are the scenarios'; SC2154: second is
# shot_half_way's, driver.sh)
# The scenarios' driver for the Windows program under Wine (driver.sh lists the verbs), inside
# tests/e2e/harness/x-session.sh with the test's WINEPREFIX: xdotool for the pointer, the Wine
# receiver's log judged by tovik_keys_check.exe, screenshots (import) of the keypad's area read
# as pixels against the design from tovik_design_pixels.exe (keypad-session.sh).
#
#   SCENARIO.sh wine KEYPAD.exe RECEIVER.exe DESIGN_PIXELS.exe RENDER.exe KEYS_CHECK.exe \
#       ICON_CHECK.exe WORK
# shellcheck source=tests/e2e/wine/keypad/keypad-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../wine/keypad/keypad-session.sh" "$@"
# shellcheck source=tests/e2e/scenarios/drivers/xdotool_pointer.sh
source "$(dirname "${BASH_SOURCE[0]}")/xdotool_pointer.sh"

close_endings=close-key
quick_clicks=click

keypad_begin
focus_from=1
open_receiver() { receiver_begin; }
open_keypad() {
    keypad_start
    [ -z "$receiver_log" ] || focus_from=$(($(log_lines) + 1))
    looks "the keypad painted as designed"
}

# point centre|bare NAME[:INDEX]: a control's middle; a point of a panel's bare background,
# just inside its frame, above and beside its first keys.
point() {
    case $2 in
        *:*) keypad_rect "${2%%:*}" "${2#*:}" ;;
        *) keypad_rect "$2" ;;
    esac
    case $1 in
        centre) echo "$(((L + R) / 2)) $(((T + B) / 2))" ;;
        bare) echo "$((L + 3)) $((T + 3))" ;;
        *) fail "point $1: not known under Wine" ;;
    esac
}
to_screen() { echo "$(sx "$1") $(sy "$2")"; }
# The program's own move loop follows from the first motion.
drag_keypad() { drag_pointer "$@"; }

keypad_place() {
    keypad_window_origin
    echo "$keypad_x $keypad_y"
}
keypad_at() {  # X Y WHAT [LOOK OPTIONS...]
    keypad_wait_for_origin "$1" "$2" "$3"
    looks "$3" "${@:4}"
}

# looks WHAT [--back NAME[:INDEX]=#rrggbb]... [--ink NAME[:INDEX]=#rrggbb]...: every key's
# background (inside its frame's corners) and the close key's and its shape's, the design's
# colours but for these; every key's caption in its colour with none of the other caption
# colour (red or black: no antialiasing under Wine, wine-display-setup.sh).
looks() {
    local what=$1 back='' ink='' deadline=$((SECONDS + tovik_patience))
    shift
    while [ $# -gt 0 ]; do
        case $1 in
            --back) back+="$2 " ;;
            --ink) ink+="$2 " ;;
            *) fail "looks: no option $1 under Wine" ;;
        esac
        shift 2
    done
    until keypad_shot look && shows "$back" "$ink" >"$work/look.txt"; do
        [ "$SECONDS" -lt "$deadline" ] || { head -n 20 "$work/look.txt" >&2; fail "waited ${tovik_patience}s for $what"; }
        sleep 0.1
    done
}
shows() {  # BACK INK
    awk -v x0="$keypad_x" -v y0="$keypad_y" -v back="$1" -v ink="$2" -v white=$white \
        -v black=$black -v red=$red -v grey=$grey '
        function colours(list, into,   n, i, pair, kv) {
            n = split(list, pair, " ")
            for (i = 1; i <= n; i++) { split(pair[i], kv, "="); into[kv[1]] = toupper(substr(kv[2], 2)) }
        }
        function at(x, y, want, what) {
            if (toupper(px[(x + x0) " " (y + y0)]) != want) {
                printf "at %d,%d (%s): #%s, expected #%s\n", x, y, what, px[(x + x0) " " (y + y0)], want; bad++
            }
        }
        function count(colour, l, t, r, b,   x, y, n) {
            for (y = t; y < b; y++) for (x = l; x < r; x++) n += toupper(px[(x + x0) " " (y + y0)]) == colour
            return n
        }
        BEGIN { colours(back, backs); colours(ink, inks) }
        FNR == NR { px[$1 " " $2] = $3; next }
        $1 == "window" { next }
        {
            name = $2 >= 0 ? $1 ":" $2 : $1; l = $4; t = $5; r = $6; b = $7
            colour = (name in backs) ? backs[name] : ""
        }
        $3 == "label" && $2 >= 0 {
            if (colour == "") colour = white
            at(l + 1, t + 1, colour, name " background"); at(r - 2, b - 2, colour, name " background")
            text = (name in inks) ? inks[name] : black; other = text == black ? red : black
            if (count(text, l + 1, t + 1, r - 1, b - 1) == 0 || count(other, l + 1, t + 1, r - 1, b - 1) > 0) {
                printf "%s: the caption is not in #%s alone\n", name, text; bad++
            }
        }
        $1 == "Label6" {
            if (colour == "") colour = grey
            at(l + 1, t + 1, colour, name " background"); at(r - 2, b - 2, colour, name " background")
        }
        $1 == "Shape1" {
            if (colour == "") colour = grey
            at(l + 1, int((t + b) / 2), colour, name " fill"); at(int((l + r) / 2), b - 2, colour, name " fill")
        }
        END { exit bad > 0 }' "$work/look.px" "$work/design.txt"
}

typed_mark() { log_lines; }
wait_keys() { keys_arrive $(($1 + 1)) "${@:3}"; }  # MARK TEXT KEY...
receiver_kept_focus() {
    [ "$(xdotool getwindowfocus)" = "$tovik_receiver_window" ] || fail "the focus moved"
    if grep -qE '^(WM_KILLFOCUS|WM_ACTIVATE)' <(tail -n "+$focus_from" "$receiver_log"); then
        fail "the receiver lost the focus: $(tail -n "+$focus_from" "$receiver_log" | tr '\n' ' ')"
    fi
}
receiver_focused() { [ "$(xdotool getwindowfocus)" = "$tovik_receiver_window" ]; }
receiver_holds_focus() {
    wait_until "$tovik_patience" "the receiver to hold the focus after the keypad ended" receiver_focused
    receiver_kept_focus
}
keypad_gone() {
    ! xdotool search --onlyvisible --name '^Tovik$' >/dev/null || fail "the window is still shown"
}

# The corner label's pixels of a shot, as "X Y COLOUR" in client pixels.
label_pixels() {
    keypad_rect Label5
    awk -v l="$(sx "$L")" -v t="$(sy "$T")" -v r="$(sx "$R")" -v b="$(sy "$B")" \
        -v x0="$keypad_x" -v y0="$keypad_y" \
        '$1 >= l && $1 < r && $2 >= t && $2 < b {print $1 - x0, $2 - y0, $3}' "$work/$1.px"
}
# The label as painted alone, "X Y COLOUR" in client pixels: the signature, or the clock at a
# second since 1970.
painted_label() {  # OUT [SECONDS]
    keypad_rect Label5
    wine "$render_exe" "$(tovik_windows_path "$work/painted.ppm")" "$keypad_dpi" ${2:+"$2"} >&2 ||
        fail "the label's own painting (tovik_render_keypad.exe) ended with status $?"
    /usr/bin/convert "$work/painted.ppm" -crop "$((R - L))x$((B - T))+$L+$T" +repage -depth 8 txt:- |
        awk -v l="$L" -v t="$T" -F'[ ,:]+' 'NR > 1 {print $1 + l, $2 + t, substr($0, index($0, "#") + 1, 6)}' \
            >"$1"
}
# Rows of the label that hold red text, as "FIRST LAST" bands of consecutive rows.
text_bands() {
    label_pixels "$1" | awk '$3 == "FF0000" {red[$2] = 1} END {
        for (y = 0; y < 10000; y++) {
            if ((y in red) && !inside) { printf "%d ", y; inside = 1 }
            if (!(y in red) && inside) { printf "%d\n", y - 1; inside = 0 }
        }}'
}
label_lines() { keypad_shot label && text_bands label | wc -l; }
label_digest() { keypad_shot label && label_pixels label | md5sum; }
same_label() { diff -q <(label_pixels "$1") "$2" >/dev/null; }
clock_behind() {
    shot_half_way keypad_shot wall
    painted_label "$work/wall.txt" "$second"
    if same_label wall "$work/wall.txt"; then echo 0; return 0; fi
    painted_label "$work/behind.txt" $((second - 1))
    if same_label wall "$work/behind.txt"; then echo 1; return 0; fi
    echo none
    return 1
}

# Right after the first paint, long before the sixth tick: the signature exactly as painted.
extra_keypad_opened() {
    keypad_shot start
    painted_label "$work/signature.txt"
    same_label start "$work/signature.txt" || fail "Label5 at start is not the signature as painted"
    [ "$(text_bands start | wc -l)" -eq 1 ] || fail "the signature is not one line"
}
# The date line above stays while the time line below changes with the seconds.
two_lines() { keypad_shot "$1" && [ "$(text_bands "$1" | wc -l)" -eq 2 ]; }
time_line_changed() {
    two_lines later && ! diff -q <(label_pixels clock | awk -v b="$date_bottom" '$2 > b') \
        <(label_pixels later | awk -v b="$date_bottom" '$2 > b') >/dev/null
}
extra_clock_changed() {
    wait_until "$tovik_patience" "Label5 to show two lines" two_lines clock
    read -r _ date_bottom < <(text_bands clock | head -n 1)
    wait_until "$tovik_patience" "the time line to change" time_line_changed
    diff -q <(label_pixels clock | awk -v b="$date_bottom" '$2 <= b') \
        <(label_pixels later | awk -v b="$date_bottom" '$2 <= b') >/dev/null ||
        fail "the date line changed with the time"
}
