#!/usr/bin/env bash
# Builds the .deb from this build with CPack into a scratch directory and checks it: the
# program, its menu entry, icons, manual page, changelog, AppStream metadata and autostart
# entry; lintian, appstreamcli and desktop-file-validate finding nothing to warn of; a
# dependency on the package of every library the program links; the faces that fit the keys
# recommended. Then installs it with dpkg into an empty root, checks the installed program is
# hardened and starts it on a display of its own.
#
#   check-deb.sh CPACK CPACK_CONFIG CHECK_ELF
set -euo pipefail
cpack=$1 config=$2 check_elf=$3
source "$(dirname "$0")/../tests/reliability/session-lib.sh"

"$cpack" --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the .deb"; }
deb=$(ls "$work"/out/*.deb)
echo "built $(basename "$deb")"
field() { dpkg-deb -f "$deb" "$1"; }

[ "$(field Package)" = tovik ] || fail "the package is not named tovik"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"
field Recommends | grep -Eq 'fonts-arphic-uming' || fail "the Ming face for the captions not recommended"

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents"
for file in ./usr/bin/tovik ./usr/share/applications/tovik.desktop \
            ./usr/share/doc/tovik/copyright ./usr/share/doc/tovik/changelog.gz \
            ./usr/share/man/man1/tovik.1.gz ./usr/share/tovik/autostart/tovik.desktop; do
    grep -qx "$file" "$work/contents" || fail "the package lacks $file"
done
icons=$(grep -cE '^\./usr/share/icons/hicolor/[0-9]+x[0-9]+/apps/tovik\.png$' "$work/contents")
[ "$icons" -ge 4 ] || fail "the package has $icons hicolor icons"
metainfo=$(grep -E '^\./usr/share/metainfo/[a-z]+(\.[a-z]+)+\.[A-Za-z]+\.metainfo\.xml$' "$work/contents") ||
    fail "the package has no AppStream metadata under a reverse-DNS id"
echo "ok: program, menu and autostart entries, manual page, changelog, copyright, $icons hicolor icons, $metainfo"

# Nothing any of Debian's checks would warn of (lintian's informational tags aside).
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian found errors or warnings"; }
echo "ok: lintian finds no error and no warning"
dpkg-deb -x "$deb" "$work/extracted"
appstreamcli validate --no-net --strict "$work/extracted/$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli found issues in $metainfo"; }
grep -q '<launchable type="desktop-id">tovik.desktop</launchable>' "$work/extracted/$metainfo" ||
    fail "the AppStream metadata does not launch the menu entry"
grep -q '<screenshot type="default">' "$work/extracted/$metainfo" ||
    fail "the AppStream metadata shows no screenshot"
for entry in usr/share/applications/tovik.desktop usr/share/tovik/autostart/tovik.desktop; do
    desktop-file-validate "$work/extracted/$entry" || fail "$entry is not a valid desktop entry"
done
echo "ok: appstreamcli and desktop-file-validate find no issue"
# The changelog's newest entry is this version, by the maintainer the package names.
changelog=$(gzip -dc "$work/extracted/usr/share/doc/tovik/changelog.gz")
[ "$(head -n 1 <<<"$changelog")" = "tovik ($(field Version)) unstable; urgency=medium" ] ||
    fail "the changelog starts: $(head -n 1 <<<"$changelog")"
grep -qF -- " -- $(field Maintainer)  " <<<"$changelog" || fail "the changelog names another maintainer"
echo "ok: the changelog's newest entry is $(field Version) by $(field Maintainer)"

# The portal module, where the program looks for it: in the private folder its own prefix has.
module=$(grep -E '^\./usr/lib/([a-z0-9_]+-linux-gnu[a-z]*/)?tovik/tovik-portal\.so$' "$work/contents") ||
    fail "the package lacks the desktop portal's module"
echo "ok: the desktop portal's module is ${module#.}"

# Every library the program and its module link must come from a package it depends on.
depends=$(field Depends)
for library in $(readelf -d "$work/extracted/usr/bin/tovik" "$work/extracted/$module" |
                 sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | sort -u); do
    # awk reads to the end: leaving early would end ldconfig by SIGPIPE.
    path=$(ldconfig -p | awk -v lib="$library" '$1 == lib && /x86-64/ && !p {p = $NF} END {print p}')
    [ -n "$path" ] || fail "$library is not on this system"
    owner=$(dpkg -S "$(realpath "$path")" 2>/dev/null) || owner=$(dpkg -S "$path")
    package=$(awk -F: 'NR == 1 {print $1}' <<<"$owner")
    grep -qxF "$package" <<<"$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')" ||
        fail "the program links $library (from $package), which Depends does not name: $depends"
done
echo "ok: Depends names the package of every library the program and its module link: $depends"
# Both backends are in the one program: the Wayland one's libraries among them.
for package in libwayland-client0 libxkbcommon0 libfreetype6 libx11-6 libxtst6; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" ||
        fail "Depends does not name $package, which the program needs: $depends"
done
echo "ok: Depends names the Wayland and the X11 libraries"

# An empty dpkg root: nothing installed, so the dependencies are not there to satisfy.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless \
    --log=/dev/null -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i failed"; }
grep -q '^Status: install ok installed' <<<"$(dpkg --root="$root" -s tovik)" || fail "not installed"
grep -q '^Exec=tovik$' "$root/usr/share/applications/tovik.desktop" || fail "the menu entry runs something else"
grep -q '^Icon=tovik$' "$root/usr/share/applications/tovik.desktop" || fail "the menu entry shows another icon"
echo "ok: installed into an empty root with dpkg"

"$check_elf" "$root/usr/bin/tovik"
"$check_elf" --library "$root/$module"

start_xvfb
start_keypad "$root/usr/bin/tovik"
kill -s TERM "$keypad_pid"
wait_ended "$keypad_pid" "the installed keypad"
[ "$ended_status" -eq 143 ] || fail "the installed keypad ended with status $ended_status"
echo "ok: the installed program starts, shows its window and ends on SIGTERM"

# In a Wayland session the installed program loads its module from its own prefix: with no
# session bus there, it says nothing of a missing module and no portal is asked.
start_keypad "$root/usr/bin/tovik" env WAYLAND_DISPLAY=/nonexistent/tovik-wayland \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
kill -s TERM "$keypad_pid"
wait_ended "$keypad_pid" "the installed keypad in a Wayland session"
! grep -q "portal's module" "$work/keypad.stderr" ||
    fail "the installed keypad did not find its module: $(cat "$work/keypad.stderr")"
echo "ok: the installed program finds its portal module"
