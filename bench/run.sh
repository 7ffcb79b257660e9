#!/usr/bin/env bash
# `make bench`: builds the benchmark drivers, says what machine this is, and measures Tovik and
# every other on-screen keyboard installed here side by side in one virtual X session, then the
# Wayland program beside wvkbd on a headless sway, then the X11 program through GNOME's desktop
# portal against XTest in a headless mutter.
#   bench/run.sh [driver options: --runs N --starts N --idle-seconds S --clicks N --motions N
#                 --only tovik,tovik.exe,"wine floor","wine clock floor",matchbox-keyboard,xvkbd,onboard]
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

echo
echo "## Wayland"
echo
echo "- compositor: sway $(version sway), headless, one 1280x1024 output, pixman rendering"
echo "- peer: wvkbd $(version wvkbd) (wvkbd-mobintl)"
echo "- load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
# Under root the session runs the driver as the user nobody (sway refuses root): its logs go
# to a folder that user owns.
mkdir -p "$work/wayland"
[ "$(id -u)" -ne 0 ] || chown 65534:65534 "$work/wayland"
tests/e2e/harness/sway-session.sh --no-cursor -- "$work/driver/tovik-wayland-bench" \
    --tovik "$tovik" --work "$work/wayland" "$@" || status=$?
echo
echo "- load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "## GNOME: the desktop portal against XTest"
echo
echo "- compositor: mutter $(version mutter), headless, one 1280x1024 virtual monitor, Xwayland" \
    "$(version xwayland); xdg-desktop-portal $(version xdg-desktop-portal)," \
    "xdg-desktop-portal-gnome $(version xdg-desktop-portal-gnome)"
echo "- receiver: a GTK3 window (tests/e2e/portal), its key events timed on the monotonic clock"
echo "- load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
portal_tests=$root/build/linux/tests/e2e/portal
TOVIK_DESIGN_PIXELS=$root/build/linux/tests/e2e/harness/tovik_design_pixels \
    tests/e2e/harness/desktop-session.sh gnome -- bench/portal/run.sh "$tovik" \
    "$portal_tests/tovik_gtk_receiver" "$portal_tests/tovik_mutter_keys" \
    "$root/build/linux/tests/e2e/wayland/tovik_wayland_probe" "$work/driver/tovik-portal-clicker" \
    "${PORTAL_BENCH_CLICKS:-50}" || status=$?
echo
echo "- load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
