# shellcheck shell=bash
# shellcheck source=tests/e2e/harness/patience.sh
source "$(dirname "${BASH_SOURCE[0]}")/patience.sh"
# The one step every end-to-end test takes after starting a keypad, the X11 program or the
# Windows one under Wine: wait until its window can take input. A window is found by name as
# soon as it is mapped, but the X11 program shows nothing of it (an empty shape) until its
# first picture is ready, and under Wine the window is shown (load step, step 4) before its
# first paint: a click sent then falls through to whatever lies below, or reads a window not
# yet drawn. Ready means mapped,
# every key and the close key painted where the design puts them (so shaped: an unshaped or
# unpainted window shows what lies below there), at a place the window kept while it was
# looked at.
#
#   keypad_wait_ready WINDOW DESIGN [SECONDS]
#
# DESIGN is what design_pixels prints for the keypad's DPI. Sets keypad_ready_x and
# keypad_ready_y to the window's origin on the screen; returns 1, saying what it last saw,
# when the window is not ready within SECONDS (tovik_patience, patience.sh, unless given). Needs ImageMagick's import.

# The pixels that show a ready keypad, as "X Y COLOURS" lines in client pixels: each key's
# frame corner and the background just inside it (white, or cyan when the mouse is on it),
# and the close key's background (grey, or yellow once pressed).
keypad_ready_pixels() {
    awk '$3 == "label" && $2 >= 0 { print $4, $5, "000000"; print $4 + 1, $5 + 1, "FFFFFF|00FFFF" }
         $1 == "Label6" { print $4 + 1, $5 + 1, "E0E0E0|FFFF00" }' "$1"
}

# Prints "STATE X Y WIDTH HEIGHT" of an X window, nothing when it is gone.
keypad_ready_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } /Map State:/ { s = $NF }
        END { if (s != "") print s, x, y, w, h }'
}

# The window's place on the screen as "X,Y: ... #RRGGBB ..." lines in client pixels. A
# rootless X server (Xwayland) keeps no picture of the root: there the window's own picture.
keypad_ready_image() {  # WINDOW GEOMETRY
    import -window root -crop "$2" -depth 8 txt:- 2>/dev/null ||
        import -window "$1" -depth 8 txt:- 2>/dev/null
}

# Compares the "X,Y: ... #RRGGBB" lines of ImageMagick's txt: on stdin with the expected
# pixels; prints what differs and returns 1.
keypad_ready_compare() {  # EXPECTED
    awk -v expected="$1" '
        NR > 1 { split($1, at, "[,:]"); shown[at[1] " " at[2]] = substr($0, index($0, "#") + 1, 6) }
        END {
            n = split(expected, lines, "\n")
            for (i = 1; i <= n; i++) {
                split(lines[i], f, " ")
                got = shown[f[1] " " f[2]]
                if (got !~ "^(" f[3] ")$") { printf "at %d,%d: #%s, expected #%s\n", f[1], f[2], got, f[3]; bad++ }
            }
            exit bad > 0
        }'
}

# Checks the screen once: prints "ready X Y" (the window's origin), or what differs and
# returns 1.
keypad_ready_check() {
    local window=$1 expected=$2 state x y width height after
    read -r state x y width height <<<"$(keypad_ready_geometry "$window")"
    if [ "${state:-}" != IsViewable ]; then
        echo "window $window is ${state:-gone}, not viewable"
        return 1
    fi
    keypad_ready_image "$window" "${width}x${height}+${x}+${y}" | keypad_ready_compare "$expected" ||
        return 1
    after=$(keypad_ready_geometry "$window")
    if [ "$after" != "$state $x $y $width $height" ]; then
        echo "window $window moved while it was looked at: $state $x $y, then ${after:-gone}"
        return 1
    fi
    echo "ready $x $y"
}

# keypad_ready_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds, its output then
# in keypad_ready_seen; returns 1 once SECONDS have passed, saying WHAT was not ready and what
# the command printed last.
keypad_ready_until() {
    local seconds=$1 what=$2 deadline
    shift 2
    deadline=$((SECONDS + seconds))
    until keypad_ready_seen=$("$@"); do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "$what was not ready for input within $seconds s:" >&2
            head -n 8 <<<"$keypad_ready_seen" >&2
            return 1
        fi
        sleep 0.05
    done
}

keypad_wait_ready() {
    local window=$1 design=$2 seconds=${3:-$tovik_patience} expected
    expected=$(keypad_ready_pixels "$design")
    [ -n "$expected" ] || { echo "keypad_wait_ready: no keys in the design file $design" >&2; return 1; }
    keypad_ready_until "$seconds" "the keypad window $window" \
        keypad_ready_check "$window" "$expected" || return 1
    # shellcheck disable=SC2034  # the caller's
    read -r _ keypad_ready_x keypad_ready_y <<<"$keypad_ready_seen"
}

# keypad_wait_ready_x11 WINDOW [SECONDS]: the same for the native program, whose design comes
# from $TOVIK_DESIGN_PIXELS (the build's design_pixels) at $TOVIK_KEYPAD_DPI, the display's
# 96 dpi in the test sessions unless set. Keeps the design in $work, the caller's scratch folder.
# shellcheck disable=SC2154  # work: the caller's
keypad_wait_ready_x11() {
    "${TOVIK_DESIGN_PIXELS:?names the design_pixels program of the build}" "${TOVIK_KEYPAD_DPI:-96}" \
        >"$work/keypad-design.txt"
    keypad_wait_ready "$1" "$work/keypad-design.txt" "${2:-$tovik_patience}"
}

# keypad_wait_ready_wayland X Y [SECONDS]: the same for the native Wayland program, whose
# window no tool names or places: ready means a screenshot (grim) shows every key's frame and
# background and the close key's background where the design puts them, the window's corner at
# X Y of the shot. The design is $TOVIK_DESIGN_PIXELS's at $TOVIK_KEYPAD_DPI (96; 192 at output
# scale 2, where the shot has the buffer's pixels). Keeps the design and the shot in $work.
keypad_wait_ready_wayland() {
    local x=$1 y=$2 seconds=${3:-$tovik_patience}
    "${TOVIK_DESIGN_PIXELS:?names the design_pixels program of the build}" "${TOVIK_KEYPAD_DPI:-96}" \
        >"$work/keypad-design.txt"
    keypad_ready_until "$seconds" "the keypad shown at $x,$y" keypad_ready_shot "$x" "$y" \
        "$(awk '$1 == "window" { print $2 "x" $3 }' "$work/keypad-design.txt")" \
        "$(keypad_ready_pixels "$work/keypad-design.txt")"
}

# Checks a screenshot once: prints what differs from the expected pixels of a window of SIZE
# (WxH) at X Y, and returns 1.
keypad_ready_shot() {  # X Y SIZE EXPECTED
    grim -l 0 "$work/keypad-ready.png" &&
        convert "$work/keypad-ready.png" -crop "$3+$1+$2" +repage -depth 8 txt:- |
        keypad_ready_compare "$4"
}
