#!/usr/bin/env bash
# Installs from Debian's archive what the benchmark driver needs to build besides the project's
# own tools; with --peers also the other on-screen keyboards it measures Tovik against (and the
# session bus onboard needs; wvkbd for the Wayland table).
#   apt-get install onboard xvkbd matchbox-keyboard dbus-daemon wvkbd    # what --peers adds
set -euo pipefail

packages=(libxdamage-dev)
[ "${1:-}" = --peers ] && packages+=(onboard xvkbd matchbox-keyboard dbus-daemon wvkbd)
exec "$(dirname "$0")/../scripts/install-deps.sh" "${packages[@]}"
