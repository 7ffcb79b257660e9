#!/usr/bin/env bash
# Installs from Debian's archive what the benchmark driver needs to build; with --peers also
# the other on-screen keyboards it measures Tovik against (and the session bus onboard needs).
#   apt-get install onboard xvkbd matchbox-keyboard dbus-daemon    # what --peers adds
set -euo pipefail

packages=(libxdamage-dev libxtst-dev libx11-dev cmake ninja-build g++ binutils-mingw-w64-x86-64)
[ "${1:-}" = --peers ] && packages+=(onboard xvkbd matchbox-keyboard dbus-daemon)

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
