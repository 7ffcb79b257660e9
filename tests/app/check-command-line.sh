#!/usr/bin/env bash
# Asks the real program its command line with no display at all (DISPLAY and WAYLAND_DISPLAY
# unset): --help and --version answer on standard output with status 0, anything else is
# refused in one line on standard error with status 2, and none of them opens a window.
#
#   check-command-line.sh VERSION [RUNNER...] PROGRAM   e.g. 1.0.0 wine build/windows/tovik.exe
set -euo pipefail
version=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# ask ARGS...: the program's status in $status, its streams in $work/out and $work/err.
ask() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
}

for option in --help -h; do
    ask "$@" "$option"
    [ "$status" -eq 0 ] || fail "$option ended with status $status: $(cat "$work/err")"
    [ "$(head -n 1 "$work/out")" = "Usage: tovik [--help | --version]" ] ||
        fail "$option printed: $(cat "$work/out")"
    grep -q -- '--version' "$work/out" || fail "$option does not name --version"
    [ ! -s "$work/err" ] || fail "$option wrote to stderr: $(cat "$work/err")"
done
echo "ok: --help and -h print the usage, status 0"

for option in --version -V; do
    ask "$@" "$option"
    [ "$status" -eq 0 ] || fail "$option ended with status $status: $(cat "$work/err")"
    [ "$(cat "$work/out")" = "tovik $version" ] || fail "$option printed: $(cat "$work/out")"
    [ ! -s "$work/err" ] || fail "$option wrote to stderr: $(cat "$work/err")"
done
echo "ok: --version and -V print \"tovik $version\", status 0"

for argument in --bogus -x stray; do
    ask "$@" "$argument"
    [ "$status" -eq 2 ] || fail "$argument ended with status $status"
    [ ! -s "$work/out" ] || fail "$argument wrote to stdout: $(cat "$work/out")"
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -qF -- "'$argument'" "$work/err" ||
        fail "$argument was refused with: $(cat "$work/err")"
done
echo "ok: an unknown option or argument is refused in one line on stderr, status 2"
