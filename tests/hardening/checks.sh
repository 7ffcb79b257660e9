# shellcheck shell=bash
# Sourced by the binary checks: each protection is one named check, and every missing one is
# listed before the verdict.
missing=0
check() {  # name, explanation, test...
    local name=$1 why=$2
    shift 2
    if "$@"; then
        echo "ok:      $name"
    else
        echo "MISSING: $name ($why)"
        missing=1
    fi
}
verdict() {  # binary
    [ "$missing" -eq 0 ] || { echo "$1 is not fully hardened"; exit 1; }
    echo "$1 is hardened"
}
