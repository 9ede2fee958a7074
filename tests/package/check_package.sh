#!/usr/bin/env bash
# The Debian package as a user gets it: lintian accepts it, `apt-get install
# ./<deb>` installs it with its dependencies, the installed desktop entry and
# metainfo validate, the installed /usr/bin/dravomat calculates in a real
# window that looks exactly like the build tree's program (same fonts, same
# layout), its WM_CLASS is the one the desktop entry names, and purging
# removes it again. The package is purged also when a step fails.
#
# Installs into the system, so it needs root (or sudo). scripts/test runs it
# through ctest (package_check, label real-window) once scripts/package has
# built the package; given the package's folder, it is skipped (exit code 77)
# while the folder holds no package yet.
#
# Usage: check_package.sh <dravomat_….deb | folder of it> <build-tree dravomat>
set -euo pipefail

deb=$1
if [ -d "$deb" ]; then
    debs=("$deb"/dravomat_*.deb)
    if [ ! -e "${debs[0]}" ]; then
        echo "SKIPPED: no package in $deb yet (scripts/package builds it)"
        exit 77
    fi
    [ "${#debs[@]}" -eq 1 ] || { echo "FAILED: more than one package in $deb: ${debs[*]}"; exit 1; }
    deb=${debs[0]}
fi
deb=$(realpath "$deb")
built=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
xvfb=$here/../xvfb
package=dravomat
app_id=example.quindel.dravomat

fail() {
    echo "FAILED: $*"
    exit 1
}

for tool in lintian apt-get dpkg-deb desktop-file-validate appstreamcli Xvfb xdotool xclip \
    xprop import compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
done
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

echo "-- lintian"
# Errors fail the check; warnings and notes are printed for the record.
lintian --info --display-info "$deb" || fail "lintian reports errors"


work=$(mktemp -d)
. "$xvfb/wait_for.sh"

installed=false
purge() {
    if [ "$installed" = true ]; then
        DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get purge -o DPkg::Lock::Timeout=300 -y -qq "$package" >/dev/null ||
            echo "FAILED: apt-get purge $package"
    fi
    rm -rf "$work"
}
trap purge EXIT

# Installed already, it is another package round's (on a machine shared by
# several checkouts) or the user's: the check waits for it to go, as it would
# remove it.
not_installed() {
    local status
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) || true
    echo "$package: ${status:-not installed}"
    [[ $status != *"install ok installed"* ]]
}
WAIT_SECONDS=${WAIT_SECONDS:-180} wait_for \
    "$package is installed already; this check would remove it (apt-get purge $package)" \
    not_installed >/dev/null

echo "-- apt-get install $(basename "$deb")"
installed=true
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -o DPkg::Lock::Timeout=300 -y -qq "$deb" >"$work/apt.log" 2>&1 ||
    fail "apt-get install: $(cat "$work/apt.log")"

expected_files=(
    /usr/bin/dravomat
    /usr/share/applications/$app_id.desktop
    /usr/share/metainfo/$app_id.metainfo.xml
    /usr/share/icons/hicolor/256x256/apps/$app_id.png
    /usr/share/doc/$package/copyright
    /usr/share/doc/$package/changelog.gz
    /usr/share/man/man1/dravomat.1.gz
)
for file in "${expected_files[@]}"; do
    dpkg -L "$package" | grep -qx "$file" || fail "the package does not hold $file"
    [ -e "$file" ] || fail "$file is not installed"
done
echo "ok: the package holds ${expected_files[*]}"

echo "-- installed desktop entry and metainfo"
desktop=/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
# The component id is on the reserved example domain, whose TLD the validator
# does not know; everything else must pass the strictest level.
appstreamcli validate --no-net --pedantic --strict --override=cid-maybe-not-rdns=pedantic \
    /usr/share/metainfo/$app_id.metainfo.xml || fail "appstreamcli validate (installed metainfo)"
echo "ok: both validate as installed"

echo "-- the installed program in a real window"
# One calculation each, with a screenshot of the result, by the same script.
bash "$xvfb/real_window_check.sh" /usr/bin/dravomat "$work/installed.png" ||
    fail "the real-window check of /usr/bin/dravomat"
bash "$xvfb/real_window_check.sh" "$built" "$work/built.png" ||
    fail "the real-window check of $built"
[ -s "$work/installed.png" ] && [ -s "$work/built.png" ] || fail "no screenshots were taken"
differing=$(compare -metric AE "$work/installed.png" "$work/built.png" null: 2>&1) || true
[ "$differing" = 0 ] ||
    fail "the installed program looks different from the build tree's: $differing pixels differ"
echo "ok: the installed program's window is pixel for pixel the build tree's"

# The desktop ties the window to its entry by WM_CLASS.
(
    . "$xvfb/x_session.sh"
    start_display 1280x1024x24
    start_dravomat /usr/bin/dravomat
    wm_class=$(xprop -id "$main" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
    startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
    [ -n "$wm_class" ] && [ "$wm_class" = "$startup_class" ] ||
        fail "WM_CLASS class '$wm_class' differs from StartupWMClass '$startup_class'"
    echo "ok: WM_CLASS class $wm_class is the desktop entry's StartupWMClass"
    choose b
    expect_exit_zero "Alt+D, B"
)

echo "-- apt-get purge $package"
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get purge -o DPkg::Lock::Timeout=300 -y -qq "$package" >/dev/null ||
    fail "apt-get purge $package"
installed=false
[ ! -e /usr/bin/dravomat ] || fail "/usr/bin/dravomat is still there after the purge"
dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" &&
    fail "$package is still installed after the purge"
echo "ok: purged"
