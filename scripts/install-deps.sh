#!/usr/bin/env bash
# Installs, from Debian's archive, whatever of the build and test tools is missing, and of the
# packages named as arguments.
#   install-deps.sh [PACKAGE...]
set -euo pipefail

packages=(
    cmake ninja-build g++ make
    libgtest-dev googletest
    libx11-dev libxtst-dev libxext-dev libxrandr-dev libxft-dev libfontconfig-dev
    libwayland-dev libwayland-bin wayland-protocols libxkbcommon-dev libfreetype-dev
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
    wine wine64
    xvfb openbox i3-wm xfwm4 icewm mutter dbus-daemon libgl1-mesa-dri xdotool x11-utils x11-xserver-utils x11-xkb-utils xauth imagemagick
    sway xwayland grim wayland-utils
    libsystemd-dev mutter xdg-desktop-portal xdg-desktop-portal-gnome libgtk-3-dev
    dbus-daemon dbus-bin libglib2.0-bin procps
    kwin-wayland xdg-desktop-portal-kde qtwayland5
    fonts-arphic-uming fonts-arphic-ukai fonts-wqy-zenhei fonts-dejavu-core
    clang-tidy cppcheck shellcheck valgrind dpkg-dev
    faketime locales
    # lint.sh's compilation-database filter; the Wine layout test locks a keyboard group with
    # XkbLockGroup through ctypes (no X11 tool sets it without key events).
    python3
    "$@"
)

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
