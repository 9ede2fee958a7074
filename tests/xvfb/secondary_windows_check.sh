#!/usr/bin/env bash
# The info and help windows in real X11 windows: Alt+D, P opens "Programm
# Info" and Alt+D, H opens "Hilfe", both stay open together, a second Alt+D, P
# opens no second window, both are owned by the main window (WM_TRANSIENT_FOR,
# checked when xprop is there), and Alt+D, B ends everything with exit code 0.
#
# Usage: secondary_windows_check.sh <dravomat>
# Exit code 77 (skipped) only when Xvfb or xdotool is not installed.
set -euo pipefail

program=$1

. "$(dirname "$0")/x_session.sh"
require_tools Xvfb xdotool

start_display 1600x1200x24

start_dravomat "$program"

owned_by_main() {
    command -v xprop >/dev/null || return 0
    local owner
    owner=$(xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$owner" ] || fail "window $1 has no owner"
    [ $((owner)) -eq $((main)) ] || fail "window $1 is owned by $owner, not the main window $main"
}

[ -z "$(visible 'Programm Info')$(visible 'Hilfe')" ] || fail "a secondary window showed at start"

# A window shown takes the focus once it is mapped: the next menu waits for
# that, so that the focus it gives the main window is not taken again.
choose p
info=$(one_window 'Programm Info')
wait_for "Programm Info did not take the focus" focus_is "$info" >/dev/null
owned_by_main "$info"
echo "ok: Alt+D, P opened \"Programm Info\""

choose h
help=$(one_window 'Hilfe')
wait_for "Hilfe did not take the focus" focus_is "$help" >/dev/null
owned_by_main "$help"
[ "$(one_window 'Programm Info')" = "$info" ] || fail "the info window changed"
echo "ok: Alt+D, H opened \"Hilfe\", with \"Programm Info\" still open"

choose p
wait_for "Programm Info did not come to the front" focus_is "$info" >/dev/null
[ "$(one_window 'Programm Info')" = "$info" ] || fail "a second info window opened"
one_window 'Hilfe' >/dev/null
echo "ok: Alt+D, P again opened no second window"

choose b
expect_exit_zero "Alt+D, B"
[ -z "$(visible 'Programm Info')$(visible 'Hilfe')$(visible 'Quindel  - Dravomat')" ] ||
    fail "windows are left after Alt+D, B"
echo "ok: Alt+D, B ended the program with both windows open, exit code 0"
