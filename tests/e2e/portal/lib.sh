# shellcheck shell=bash
# Shared by the tests of the X11 program typing through the desktop portal, which run inside
# tests/e2e/harness/desktop-session.sh: on GNOME the test's own keyboard (mutter's remote
# desktop, made before anything else: the headless seat has a keyboard only once a device
# typed) and the portal's dialog answered with keys as a person would; the GTK3 receiver
# holding the focus, the keypad on Xwayland, clicks in the keypad's client pixels; every wait
# bounded and named. Tests set TOVIK, RECEIVER, PROBE, and on GNOME KEYS, first.
set -euo pipefail

# shellcheck source=tests/e2e/harness/processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness/processes.sh"
# shellcheck source=tests/e2e/harness/keypad-ready.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness/keypad-ready.sh"
# shellcheck source=tests/e2e/harness/waits.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness/waits.sh"

lines_in() { wc -l <"$1"; }
# line_after N PATTERN FILE: some line after the first N matches PATTERN.
line_after() { tail -n "+$(($1 + 1))" "$3" | grep -q -- "$2"; }
# the number of the last line matching PATTERN, 0 for none.
last_line_of() { grep -n -- "$1" "$2" | tail -n 1 | cut -d: -f1 || true; }

# The test's keyboard, fed on a fifo: keys +KEYSYM -KEYSYM ... (hex), each line answered.
start_keys() {
    mkfifo "$work/keys.in"
    "$KEYS" <"$work/keys.in" >"$work/keys.out" 2>"$work/keys.err" &
    pids+=($!)
    exec {keys_fd}>"$work/keys.in"
    wait_until "$tovik_patience" "mutter's remote desktop keyboard (keys.err: $(cat "$work/keys.err" 2>/dev/null))" \
        grep -qx ready "$work/keys.out"
}
keys() {  # KEY...: sent, and answered once mutter took them
    local sent
    sent=$(grep -c '^done ' "$work/keys.out" || true)
    echo "keys $*" >&"$keys_fd"
    wait_until "$tovik_patience" "mutter to take the keys $*" eval "[ \"\$(grep -c '^done ' \"$work/keys.out\")\" -gt $sent ]"
}

start_receiver() {  # [RECEIVER OPTIONS...]
    "$RECEIVER" "$@" >"$work/receiver.log" 2>"$work/receiver.err" &
    receiver_pid=$!
    pids+=("$receiver_pid")
    wait_until "$tovik_patience" "the GTK receiver to be shown with the focus" grep -qx ready "$work/receiver.log"
}

# start_keypad: the keypad, ready for input; keypad_window names its X window. The receiver's
# line count before it is in before_keypad.
start_keypad() {
    before_keypad=$(lines_in "$work/receiver.log")
    "$TOVIK" 2>"$work/tovik.stderr" &
    tovik_pid=$!
    pids+=("$tovik_pid")
    keypad_window=
    local deadline=$((SECONDS + tovik_patience))
    until keypad_window=$(xdotool search --onlyvisible --name '^Tovik$' 2>/dev/null | head -n 1) &&
        [ -n "$keypad_window" ]; do
        kill -0 "$tovik_pid" 2>/dev/null || fail "the keypad ended at start"
        [ "$SECONDS" -lt "$deadline" ] || fail "no keypad window within $tovik_patience s"
        sleep 0.1
    done
    keypad_wait_ready_x11 "$keypad_window" "$tovik_patience" || fail "the keypad never became ready for input"
}

said() { grep -q -- "$1" "$work/tovik.stderr"; }

# The portal's dialog is open once the receiver has lost the focus to it.
dialog_open() { line_after "$before_keypad" '^FocusOut' "$work/receiver.log"; }

# The dialog has closed once the receiver has the focus again.
dialog_closed() {
    line_after "$(last_line_of '^FocusOut' "$work/receiver.log")" '^FocusIn' "$work/receiver.log"
}

# answer_dialog SAID KEYS...: KEYS (rounds of them, each a "|"-separated list of keys lines,
# used in turn) until the keypad says SAID. A key the dialog takes before it is ready to act on
# it changes nothing, so a round goes again after a while; none goes once the dialog has
# closed (the keys would reach the receiver), then only the keypad's word is waited for.
answer_dialog() {
    local expected=$1 round=0 line
    shift
    local rounds=("$@") lines
    wait_until "$tovik_patience" "the portal's dialog to take the focus" dialog_open
    while [ "$round" -lt 6 ] && ! said "$expected" && ! dialog_closed; do
        IFS='|' read -ra lines <<<"${rounds[round % ${#rounds[@]}]}"
        # shellcheck disable=SC2086 # each line is a list of keys
        for line in "${lines[@]}"; do keys $line; done
        round=$((round + 1))
        within 10 eval 'said "$expected" || dialog_closed' || true
    done
    wait_until "$tovik_patience" "the keypad to say \"$expected\" (after $round rounds of keys)" said "$expected"
    echo "the dialog took round $round of the answer" >&2
}

# A person's answer to the dialog: Space turns "Allow remote interaction" on (the switch has the
# focus), Alt+S shares. Alternately both (the switch may be off) and Alt+S alone (it may be on
# already): every state of the switch is met.
accept_consent() { answer_dialog '^tovik: remote interaction allowed' '+20 -20|+ffe9 +73 -73 -ffe9' '+ffe9 +73 -73 -ffe9'; }
refuse_consent() { answer_dialog '^tovik: remote interaction was not allowed' '+ff1b -ff1b'; }

# click GROUP:INDEX: a click at the centre of that key, through XTest on Xwayland.
click_key() {
    local x y
    read -r x y <<<"$("$PROBE" centre "$1")"
    xdotool mousemove --window "$keypad_window" "$x" "$y" click 1
}

# shellcheck source=tests/e2e/harness/typed-log.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness/typed-log.sh"

# Whether after line N as much as LENGTH has been typed and every key pressed is released.
typed_whole() {  # N LENGTH
    local result
    result=$(typed_until_marker "$1") || true
    [ "$(head -n 1 <<<"$result" | wc -c)" -gt "$2" ] && ! grep -q ' left down$' <<<"$result"
}

# expect_typed N TEXT WHAT: after line N of the receiver's log, TEXT arrives (bounded wait),
# then, where the test has a keyboard of its own (GNOME), its F12 as the end marker; fails
# naming WHAT otherwise. Without a keyboard (KDE) what came is compared once the text's
# length has come with every key released: more would show before the next key's text.
expect_typed() {
    local from=$1 text=$2 what=$3 result got faults
    if [ -n "${KEYS:-}" ]; then
        within "$tovik_patience" typed_at_least "$from" "${#text}" || true
        keys +ffc9 -ffc9
        wait_until "$tovik_patience" "the end marker after $what" typed_until_marker "$from"
    else
        within "$tovik_patience" typed_whole "$from" "${#text}" || true
    fi
    result=$(typed_until_marker "$from") || true
    got=$(head -n 1 <<<"$result")
    faults=$(tail -n +2 <<<"$result")
    [ "$got" = "$text" ] || faults+="${faults:+$'\n'}expected \"$text\", arrived \"$got\""
    [ -z "$faults" ] || { echo "FAIL $what: $got"; sed 's/^/     /' <<<"$faults"; return 1; }
    echo "ok   $what: $got"
}

# The keypad runs, its window viewable and kept above by the window manager.
keypad_up() {
    kill -0 "$tovik_pid" 2>/dev/null || fail "the keypad ended"
    xwininfo -id "$keypad_window" | grep -q 'Map State: IsViewable' || fail "the keypad's window is not shown"
    xprop -id "$keypad_window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
        fail "the window manager does not keep the keypad above"
}

# A burst: "Avrg", "Sum", "1" and "2" clicked one right after the other, so that the keys of
# the later clicks wait while the portal still has the earlier ones; they must arrive whole and
# in order (the portal passes on calls that overlap in any order). Counts a fault in $failures.
burst_of_clicks() {
    local from
    from=$(lines_in "$work/receiver.log")
    click_key Label1:9
    click_key Label1:2
    click_key Label2:0
    click_key Label2:1
    expect_typed "$from" "average()sum()12" "a burst of four clicks" || failures=$((failures + 1))
}

# keys_from_fixture FIXTURE: clicks every key of the key fixture and checks its text; gives the
# number of keys that typed something else in $failures. Three such in a row end the test.
keys_from_fixture() {
    local in_a_row=0 key arrives group index from
    while IFS='|' read -r key _ arrives; do
        read -r group index _ <<<"$key"
        arrives=${arrives# }
        from=$(lines_in "$work/receiver.log")
        click_key "$group:$index"
        if expect_typed "$from" "$arrives" "$group $index"; then
            in_a_row=0
        else
            failures=$((failures + 1))
            in_a_row=$((in_a_row + 1))
        fi
        [ "$in_a_row" -lt 3 ] || fail "three keys in a row typed something else"
    done < <(grep -v '^#' "$1")
}
