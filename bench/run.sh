#!/usr/bin/env bash
# `make bench`: builds the benchmark driver, says what machine this is, and measures Tovik and
# every other on-screen keyboard installed here side by side in one virtual X session.
#   bench/run.sh [driver options: --runs N --starts N --idle-seconds S --clicks N --motions N
#                 --only tovik,tovik.exe,"wine floor",matchbox-keyboard,xvkbd,onboard]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/build/bench
cd "$root"

cmake -S bench -B "$work/driver" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/driver" >/dev/null

tovik=$root/build/linux/tovik
exe=$root/build/windows/tovik.exe
floor=$root/build/windows/bench/wine/tovik_wine_floor.exe  # Wine's own cost, for comparison
[ -x "$tovik" ] || { echo "bench: $tovik is missing: make build-linux" >&2; exit 1; }
if [ -f "$exe" ] && command -v wine >/dev/null; then
    WINEPREFIX=$work/wineprefix WINEDEBUG=-all scripts/wine-prefix.sh >/dev/null
fi

version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo "not installed"; }
echo "# Tovik benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo "(no git)")"
echo
echo "- machine: $(nproc) CPUs, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)," \
    "$(awk '/MemTotal/ {printf "%.1f GB", $2 / 1048576}' /proc/meminfo) memory," \
    "Linux $(uname -r)"
echo "- display: Xvfb $(version xvfb) at 1024x768x24, 96 dpi, openbox $(version openbox)"
echo "- peers: matchbox-keyboard $(version matchbox-keyboard), xvkbd $(version xvkbd)," \
    "onboard $(version onboard)"
[ -f "$exe" ] && echo "- Wine $(version wine)"
# Timings suffer when other work shares the machine: say how busy it was.
echo "- load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

status=0
tests/e2e/harness/x-session.sh -- "$work/driver/tovik-bench" \
    --tovik "$tovik" --tovik-exe "$exe" --wine-floor-exe "$floor" --work "$work" "$@" || status=$?
echo
echo "- load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
