#!/usr/bin/env bash
# The page as a screen reader on Linux reads it: Chromium on Xvfb under
# openbox, with a session bus and an accessibility bus of its own, exposes
# the page over AT-SPI (--force-renderer-accessibility; ACCESSIBILITY_ENABLED
# makes Chromium load its AT-SPI bridge without a desktop that asks for it).
# The desktop program runs beside it on the same bus;
# tests/web/browser_atspi_tree.py reads both and compares them.
#
# Usage: browser_atspi_check.sh PAGE-FOLDER DRAVOMAT
# Exit code 77 (skipped) only when a tool is not installed.
set -euo pipefail

page=$1
program=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

. "$root/tests/xvfb/x_session.sh"
require_tools Xvfb dbus-daemon xdotool openbox chromium
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || {
    echo "SKIPPED: python3-pyatspi is not installed (scripts/install-deps installs it)"
    [ "${CI:-}" = true ] && exit 1
    exit 77
}

start_display 1280x1024x24
start_openbox
bus_address=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$work/bus.pid")
bus_pid=$(cat "$work/bus.pid")
server_pid=
browser_pid=
stop_all() {
    if [ -n "$browser_pid" ]; then
        kill "$browser_pid" 2>/dev/null || true
        # Chromium's helper processes write into the profile until they have
        # ended: the work folder goes only after them.
        WAIT_SECONDS=20 wait_for "Chromium to end" \
            sh -c "! pgrep -f -- '--user-data-dir=$work/profil[e]' >/dev/null" || true
    fi
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    kill "$bus_pid" 2>/dev/null || true
    cleanup
}
trap stop_all EXIT
export DBUS_SESSION_BUS_ADDRESS=$bus_address
unset AT_SPI_BUS_ADDRESS
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export ACCESSIBILITY_ENABLED=1

start_dravomat "$program"

coproc server { exec "$root/scripts/serve-web" "$page" 0; }
server_pid=$server_PID
read -r address <&"${server[0]}"
case $address in http://127.0.0.1:*) ;; *) fail "serve-web printed '$address'" ;; esac

sandbox=()
[ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)
# A German browser, whose decimal symbol is the comma: the page's language
# is the first of the profile's languages (--lang sets only the language of
# Chromium's own texts, of which Debian's package has only English).
mkdir -p "$work/profile/Default"
echo '{"intl": {"accept_languages": "de-DE,de"}}' >"$work/profile/Default/Preferences"
chromium "${sandbox[@]}" --user-data-dir="$work/profile" --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --disable-features=Translate --enable-unsafe-swiftshader --lang=de-DE \
    --force-renderer-accessibility --window-size=1000,800 "$address" \
    >"$work/chromium.log" 2>&1 &
browser_pid=$!

/usr/bin/python3 -B "$here/browser_atspi_tree.py" "$(basename "$program")" ||
    fail "the page over AT-SPI (Chromium's log: $(tail -n 20 "$work/chromium.log"))"
echo "ok: the page over AT-SPI as the desktop program"
