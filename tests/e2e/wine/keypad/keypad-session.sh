# shellcheck shell=bash
# Helpers for the keypad window's end-to-end tests: source it from a test script that runs
# inside an x-session with the test's WINEPREFIX, as
#
#   source keypad-session.sh KEYPAD.exe RECEIVER.exe DESIGN_PIXELS.exe RENDER.exe KEYS_CHECK.exe \
#       ICON_CHECK.exe WORK
#
#   keypad_begin                 prepare the prefix and display, give Wine's programs the DPI
#                                $TOVIK_KEYPAD_DPI (96 unless set), read the design's pixel places
#   keypad_read_design DPI       read the design's pixel places at DPI; sets keypad_width,
#                                keypad_height, keypad_corner
#   keypad_start                 start the keypad, wait until it is ready for input; sets
#                                keypad_pid, keypad_window, keypad_x, keypad_y
#   keypad_rect NAME [INDEX]     sets L T R B: the control's client pixels (R, B exclusive)
#   keypad_centre NAME [INDEX]   sets CX CY: the control's centre in screen pixels
#   keypad_shot NAME             screenshot of the keypad's area and a margin, as a pixel table
#   keypad_expect NAME           check "X Y COLOUR WHAT" lines (screen pixels) on stdin against
#                                shot NAME; prints each mismatch, fails if there is one
#   keypad_wait_for WHAT         take shots until the expectations on stdin hold (bounded)
#   keypad_window_origin         sets keypad_x, keypad_y from the window's place now
#   keypad_wait_for_origin X Y [WHAT]  waits (bounded) until the window stands at X,Y
#   keypad_painted DPI           what the program paints at DPI, as expectations (screen pixels
#                                at the window's place): every pixel that is not the see-through
#                                blue, but Label5's (the clock's to change), in $work/painted.txt;
#                                every blue one as the desktop's in $work/see-through.txt
#   receiver_begin               start the receiver with the focus and NumLock; sets receiver_log
#   receiver_aside               make the receiver small and put it in the far corner, clear of
#                                the keypad at any DPI
#   keys_arrive FIRST KEY...     the receiver logged exactly these keys (GROUP:INDEX) from line
#                                FIRST on (waits for them, bounded)
# COLOUR is hex RRGGBB or one of: root (the desktop's), white, black, cyan, red, yellow, grey
# (the close key's).
set -euo pipefail

# shellcheck disable=SC2034  # icon_check_exe: geometry.sh's
keypad_exe=$1 receiver_exe=$2 design_exe=$3 render_exe=$4 keys_check_exe=$5 icon_check_exe=$6
work=$7
shift 7
readonly keypad_dpi=${TOVIK_KEYPAD_DPI:-96}
# shellcheck source=../wine-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../wine-session.sh"
# shellcheck source=../../harness/keypad-ready.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../harness/keypad-ready.sh"
# shellcheck source=../../harness/waits.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../harness/waits.sh"

readonly desktop=${TOVIK_ROOT_COLOUR#\#}
readonly white=FFFFFF black=000000 cyan=00FFFF red=FF0000 yellow=FFFF00 grey=E0E0E0
readonly shot_margin=8
keypad_pid='' keypad_window='' keypad_x='' keypad_y=''
keypad_width='' keypad_height='' keypad_corner=''
receiver_log=

# The DPI Wine gives its programs, set for every test so none inherits another's.
keypad_set_dpi() {
    local value
    value=$(printf '"LogPixels"=dword:%08x' "$keypad_dpi")
    if ! grep -qxF "$value" <(sed -n '/^\[Control Panel\\\\Desktop\]/,/^\[/p' "$WINEPREFIX/user.reg"); then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$keypad_dpi" /f \
            >/dev/null
        wineserver -w
    fi
}

keypad_begin() {
    rm -rf "$work"
    mkdir -p "$work"
    trap tovik_wine_stop EXIT
    tovik_wine_begin
    keypad_set_dpi
    keypad_read_design "$keypad_dpi"
}

keypad_read_design() {
    wine "$design_exe" "$1" | tr -d '\r' >"$work/design.txt"
    read -r _ keypad_width keypad_height keypad_corner < <(grep '^window ' "$work/design.txt")
    [ -n "$keypad_corner" ] || fail "no design places from $design_exe"
}

keypad_rect() {
    local line
    line=$(awk -v n="$1" -v i="${2:--1}" '$1 == n && $2 == i' "$work/design.txt")
    [ -n "$line" ] || fail "no control $1 ${2:-} in the design"
    read -r _ _ _ L T R B <<<"$line"
}

# Screen pixel of a client pixel of the keypad.
sx() { echo $((keypad_x + $1)); }
sy() { echo $((keypad_y + $1)); }

keypad_centre() {
    keypad_rect "$@"
    CX=$(sx $(((L + R) / 2))) CY=$(sy $(((T + B) / 2)))
}

# keypad_wait_for_origin X Y [WHAT]: waits (bounded) until the window stands at X,Y.
keypad_wait_for_origin() {
    local deadline=$((SECONDS + tovik_wait_seconds))
    until keypad_window_origin && [ "$keypad_x $keypad_y" = "$1 $2" ]; do
        [ $SECONDS -lt $deadline ] ||
            fail "${3:-the window}: at $keypad_x,$keypad_y, not $1,$2 after $tovik_wait_seconds s"
        sleep 0.05
    done
}

keypad_window_origin() {
    local geometry
    geometry=$(xwininfo -id "$keypad_window")
    keypad_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
    keypad_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
}

keypad_painted() {
    wine "$render_exe" "$(tovik_windows_path "$work/painted.ppm")" "$1" ||
        fail "the keypad's own painting (tovik_render_keypad.exe) ended with status $?"
    keypad_rect Label5
    /usr/bin/convert "$work/painted.ppm" -depth 8 txt:- |
        awk -v x0="$keypad_x" -v y0="$keypad_y" -v l="$L" -v t="$T" -v r="$R" -v b="$B" \
            -v see_through="$work/see-through.txt" -F'[ ,:]+' 'NR > 1 {
            colour = substr($0, index($0, "#") + 1, 6)
            clock = $1 >= l && $1 < r && $2 >= t && $2 < b
            if (colour == "0000FF") print $1 + x0, $2 + y0, "root see-through" >see_through
            else if (!clock) print $1 + x0, $2 + y0, colour, "as painted"
        }' >"$work/painted.txt"
}

keypad_shot() {
    local name=$1 x0 y0
    x0=$((keypad_x - shot_margin)) y0=$((keypad_y - shot_margin))
    import -window root "$work/$name.png"
    /usr/bin/convert "$work/$name.png" \
        -crop "$((keypad_width + 2 * shot_margin))x$((keypad_height + 2 * shot_margin))+$x0+$y0" \
        +repage -depth 8 txt:- |
        awk -v x0="$x0" -v y0="$y0" -F'[ ,:]+' \
            'NR > 1 {print $1 + x0, $2 + y0, substr($0, index($0, "#") + 1, 6)}' \
            >"$work/$name.px"
}

keypad_check() {
    local name=$1 quiet=${2:-}
    awk -v quiet="$quiet" -v root="$desktop" -v white=$white -v black=$black -v cyan=$cyan \
        -v red=$red -v yellow=$yellow -v grey=$grey '
        BEGIN {
            named["root"] = root; named["white"] = white; named["black"] = black
            named["cyan"] = cyan; named["red"] = red; named["yellow"] = yellow; named["grey"] = grey
        }
        FNR == NR { px[$1 " " $2] = $3; next }
        NF >= 3 {
            want = ($3 in named) ? named[$3] : $3
            got = px[$1 " " $2]
            what = $4; for (i = 5; i <= NF; i++) what = what " " $i
            checked++
            if (toupper(got) != toupper(want)) {
                bad++
                if (!quiet) printf "  at %d,%d (%s): #%s, expected #%s (%s)\n", $1, $2, what, got, want, $3
            }
        }
        END {
            if (!quiet) printf "%d of %d pixels as expected\n", checked - bad, checked
            exit (bad > 0 || checked == 0)
        }' "$work/$name.px" -
}

keypad_expect() {
    keypad_check "$1" || fail "shot $1 differs from what is expected"
}

keypad_wait_for() {
    local what=$1 expectations deadline=$((SECONDS + tovik_wait_seconds))
    expectations=$(cat)
    until keypad_shot waiting && keypad_check waiting quiet <<<"$expectations" >/dev/null; do
        if [ $SECONDS -ge $deadline ]; then
            keypad_check waiting <<<"$expectations" >&2 || true
            fail "not shown after $tovik_wait_seconds s: $what"
        fi
        sleep 0.1
    done
}

keypad_start() {
    local deadline=$((SECONDS + tovik_wait_seconds))
    xdotool mousemove 0 0  # off the keypad: nothing lit before a test points at it
    wine "$keypad_exe" >"$work/keypad.out" 2>&1 &
    keypad_pid=$!
    tovik_wine_pids+=("$keypad_pid")
    until keypad_window=$(xdotool search --onlyvisible --name '^Tovik$' 2>/dev/null | head -n 1) &&
        [ -n "$keypad_window" ]; do
        [ $SECONDS -lt $deadline ] || fail "the keypad window did not appear"
        kill -0 "$keypad_pid" 2>/dev/null || fail "the keypad ended at start"
        sleep 0.05
    done
    keypad_wait_ready "$keypad_window" "$work/design.txt" "$tovik_wait_seconds" ||
        fail "the keypad never became ready for input"
    keypad_x=$keypad_ready_x keypad_y=$keypad_ready_y
}

receiver_begin() {
    receiver_log=$work/receiver.log
    tovik_start_receiver "$receiver_exe" "$receiver_log"
    tovik_sync_lock_states "$receiver_log"
}

# The receiver small in the top left corner, asked again until it is: a window manager may pass
# over one request.
receiver_aside() {
    local deadline=$((SECONDS + tovik_wait_seconds))
    until xdotool windowsize "$tovik_receiver_window" 160 90 &&
        xdotool windowmove "$tovik_receiver_window" 0 0 &&
        [ "$(xwininfo -id "$tovik_receiver_window" | awk '/Width:|Height:/ {printf "%s ", $2}')" = "160 90 " ]; do
        [ $SECONDS -lt $deadline ] || fail "the receiver did not shrink"
        sleep 0.05
    done
}

keypad_click() {
    keypad_centre "$@"
    xdotool mousemove "$CX" "$CY" click 1
}

log_lines() { wc -l <"$receiver_log"; }

keys_arrive() {
    local first=$1
    shift
    wine "$keys_check_exe" "$(tovik_windows_path "$receiver_log")" "$first" "$@" ||
        fail "the receiver did not get exactly the keys $*"
}
