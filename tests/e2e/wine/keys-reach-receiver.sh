#!/usr/bin/env bash
# Every key's events, sent through the real keybd_event, reach a focused receiver window exactly.
# Runs inside an x-session with the test's WINEPREFIX:
#
#   keys-reach-receiver.sh RECEIVER-EXE DRIVER-EXE WORK-DIR
set -euo pipefail
receiver=$1 driver=$2 work=$3
source "$(dirname "$0")/wine-session.sh"
trap tovik_wine_stop EXIT

rm -rf "$work"
mkdir -p "$work"
log=$work/receiver.log

tovik_wine_begin
tovik_start_receiver "$receiver" "$log"
tovik_sync_lock_states "$log"
if ! wine "$driver" "$(tovik_windows_path "$log")"; then
    echo "the end of the receiver's log ($log):"
    tail -n 40 "$log"
    exit 1
fi
