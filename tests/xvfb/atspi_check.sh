#!/usr/bin/env bash
# The main window through AT-SPI, on a session bus and an accessibility bus of
# its own: tests/xvfb/atspi_tree.py reads it as a screen reader does and
# calculates through it.
#
# Usage: atspi_check.sh <dravomat>
# Exit code 77 (skipped) only when a tool is not installed.
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)

. "$here/x_session.sh"
require_tools Xvfb dbus-daemon xdotool
# pyatspi belongs to the system's Python, whatever python3 comes first in PATH.
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIPPED: python3-pyatspi is not installed (scripts/install-deps installs it)"
    [ "${CI:-}" = true ] && exit 1
    exit 77
fi
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] || {
    echo "SKIPPED: at-spi2-core is not installed (scripts/install-deps installs it)"
    [ "${CI:-}" = true ] && exit 1
    exit 77
}

start_display 1280x1024x24

# A private session bus; the accessibility bus is started on it on demand.
bus_address=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$work/bus.pid")
bus_pid=$(cat "$work/bus.pid")
trap 'kill "$bus_pid" 2>/dev/null || true; cleanup' EXIT
export DBUS_SESSION_BUS_ADDRESS=$bus_address
unset AT_SPI_BUS_ADDRESS
# Qt exports its tree only when asked to, or when a screen reader is running.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

start_dravomat "$program"
/usr/bin/python3 -B "$here/atspi_tree.py" "$(basename "$program")" ||
    fail "the accessible tree (program log: $(cat "$work/program.log"))"

choose b
expect_exit_zero "Alt+D, B"
echo "ok: the accessible tree as a screen reader reads it"
