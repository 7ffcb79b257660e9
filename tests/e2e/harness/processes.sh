# shellcheck shell=bash
# Sourced by scripts that start programs: a scratch folder ($work), the pids of what they
# started ($pids: add each with pids+=($!)), and a trap that stops those by pid and removes the
# folder, however the script ends; and $tovik_patience, the bound of every wait (patience.sh).
# shellcheck source=tests/e2e/harness/patience.sh
source "$(dirname "${BASH_SOURCE[0]}")/patience.sh"
work=$(mktemp -d)
pids=()
stop_started() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap stop_started EXIT
