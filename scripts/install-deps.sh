#!/usr/bin/env bash
# Installs, from Debian's archive, whatever is missing of what a target needs, and of the
# packages named as arguments:
#   install-deps.sh --run [PACKAGE...]          building the Linux program and running it, the
#                                               no-display demo of `make run` included
#   install-deps.sh --run-windows [PACKAGE...]  building tovik.exe and running it under Wine
#   install-deps.sh [PACKAGE...]                all of those and every tool the tests call
set -euo pipefail

# The build builds the tests' programs too (the demo's receiving window among them), hence
# GoogleTest. The faces that stand in for the design's Chinese ones: toolkit/font_families.txt.
build_tools=(cmake ninja-build make libgtest-dev googletest)
fonts=(fonts-arphic-uming fonts-arphic-ukai fonts-wqy-zenhei fonts-dejavu-core)
run=(
    "${build_tools[@]}" g++
    libx11-dev libxtst-dev libxext-dev libxrandr-dev libxft-dev libfontconfig-dev
    libwayland-dev libwayland-bin wayland-protocols libxkbcommon-dev libfreetype-dev
    libsystemd-dev
    "${fonts[@]}"
    # The demo: a virtual display with a window manager, clicks, a screenshot.
    xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick
)
run_windows=(
    "${build_tools[@]}" "${fonts[@]}"
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
    wine wine64
)
test=(
    "${run[@]}" "${run_windows[@]}"
    i3-wm xfwm4 icewm mutter dbus-daemon libgl1-mesa-dri x11-xkb-utils xauth
    sway xwayland grim wayland-utils
    xdg-desktop-portal xdg-desktop-portal-gnome libgtk-3-dev
    dbus-bin libglib2.0-bin procps
    kwin-wayland xdg-desktop-portal-kde qtwayland5
    clang-format clang-tidy cppcheck shellcheck valgrind
    faketime locales
    # The package checks: dpkg-shlibdeps (dpkg-dev, which needs file) for the .deb's
    # dependencies, then lintian, appstreamcli and desktop-file-validate over what it holds.
    dpkg-dev file lintian appstream desktop-file-utils
    # lint.sh's compilation-database filter; the Wine layout test locks a keyboard group with
    # XkbLockGroup through ctypes (no X11 tool sets it without key events).
    python3
)

case ${1:-} in
    --run) packages=("${run[@]}"); shift ;;
    --run-windows) packages=("${run_windows[@]}"); shift ;;
    *) packages=("${test[@]}") ;;
esac
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
