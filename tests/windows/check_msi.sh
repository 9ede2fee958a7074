#!/usr/bin/env bash
# The Windows installer under Wine: msiexec /i installs Dravomat into
# Program Files with its Start-menu shortcut and its entry in the installed
# programs, the installed program passes the real-window check, and
# msiexec /x removes it again, leaving nothing in its folder.
#
# Usage: check_msi.sh TEMPLATE MSI
#   TEMPLATE   the prefix this round's own is copied from (booted if new):
#              nothing is installed in it
set -euo pipefail

template=$(realpath -m "$1") msi=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_session.sh"
require_tools msiinfo
[ -f "$msi" ] || fail "no $msi (the build's target msi makes it: scripts/package-windows BUILD-DIR)"

copy_wine_template "$template"
start_wine_desktop "$wine_prefix"

folder="$WINEPREFIX/drive_c/Program Files/Quindel/Dravomat"
# The per-machine Start menu; Wine puts a per-machine package's shortcut into
# the user's own.
shortcuts=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Dravomat.lnk"
    "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Dravomat.lnk")
any_shortcut() {
    local link
    for link in "${shortcuts[@]}"; do [ -f "$link" ] && return 0; done
    return 1
}
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# The package itself: its size, version and upgrade code.
size=$(stat -c %s "$msi")
[ "$size" -le 10000000 ] || fail "the MSI is $size bytes, more than 10 MB"
echo "ok: the MSI is $size bytes"
msiinfo export "$msi" Property >"$work/property.idt"
grep -q $'^ProductVersion\t1.0.0.0' "$work/property.idt" || fail "ProductVersion is not 1.0.0.0"
grep -q $'^UpgradeCode\t{' "$work/property.idt" || fail "no upgrade code"
code=$(awk -F'\t' '$1 == "ProductCode" { print $2 }' "$work/property.idt" | tr -d '\r')

"$wine" msiexec /i "$(windows_path "$msi")" /qn </dev/null >"$work/install.log" 2>&1 ||
    fail "msiexec /i failed: $(cat "$work/install.log")"
[ -f "$folder/Dravomat.exe" ] || fail "Dravomat.exe is not in $folder"
for file in qt.conf plugins/platforms/qwindows.dll translations/qtbase_de.qm \
    licenses/Qt-LGPL-3.0.txt licenses/Dravomat-LICENSE.txt; do
    [ -f "$folder/$file" ] || fail "$file is not installed"
done
any_shortcut || fail "no Start-menu shortcut Dravomat"
"$wine" reg query "$uninstall\\$code" /v DisplayName 2>/dev/null | grep -q Dravomat ||
    fail "no entry $code in the installed programs"
# What "Apps & features" shows besides the name: publisher, version, the
# maker's website and the icon.
entry_value() {
    "$wine" reg query "$uninstall\\$code" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
expect "Publisher" "Quindel" "$(entry_value Publisher)"
expect "DisplayVersion" "1.0.0.0" "$(entry_value DisplayVersion)"
expect "URLInfoAbout" "https://www.quindel.example/" "$(entry_value URLInfoAbout)"
# An MSI's icon there is the product's ProductIcon (ARPPRODUCTICON), a copy
# kept by Windows Installer.
icon=$("$wine" reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *ProductIcon *REG_SZ *\(.*$code.*\)/\1/p")
[ -n "$icon" ] || fail "no ProductIcon for $code"
[ -s "$("$wine" winepath -u "$icon" 2>/dev/null | tr -d '\r')" ] || fail "the icon $icon is not there"
echo "ok: icon $icon"
echo "installed folder: $(du -sb "$folder" | cut -f1) bytes"
echo "ok: installed into Program Files\\Quindel\\Dravomat, with shortcut and uninstall entry"

# The real-window check on this round's desktop and server.
"$here/wine_window_check.sh" --here "$folder/Dravomat.exe"

"$wine" msiexec /x "$(windows_path "$msi")" /qn </dev/null >"$work/uninstall.log" 2>&1 ||
    fail "msiexec /x failed: $(cat "$work/uninstall.log")"
left=$(find "$folder" -mindepth 1 2>/dev/null | head -n 5 || true)
[ -z "$left" ] || fail "left in the program's folder: $left"
any_shortcut && fail "the Start-menu shortcut is still there"
"$wine" reg query "$uninstall\\$code" >/dev/null 2>&1 && fail "the uninstall entry is still there"
echo "ok: uninstalled, nothing left in the program's folder"
