#!/usr/bin/env bash
# The real program in a real X11 window: typing through the keyboard path,
# "Berechnen" by keyboard, the results read back through the clipboard, Ctrl+V
# dropped, and Alt+D, B ending the program with exit code 0.
#
# Usage: real_window_check.sh <dravomat> [screenshot.png]
# Exit code 77 (skipped) only when Xvfb, xdotool or xclip is not installed.
set -euo pipefail

program=$1
screenshot=${2:-}

. "$(dirname "$0")/x_session.sh"
require_tools Xvfb xdotool xclip
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "FAILED: the locale de_DE.UTF-8 is missing (scripts/install-deps --tests generates it)"
    exit 1
fi

start_display 1280x1024x24

start_dravomat "$program"
window=$main
xdotool windowfocus --sync "$window"
wait_for "the main window did not get the focus" focus_is "$window" >/dev/null

# Edit1 has the focus with its "0" selected: typing replaces it.
type_worked_example

[ -n "$screenshot" ] && command -v import >/dev/null && import -window root "$screenshot" || true

expect_worked_results

xdotool key Tab      # Edit1, "350" selected
put_on_clipboard 777
xdotool key --clearmodifiers ctrl+v
# Copied over the 777 the clipboard holds: a pasted 777 would never differ.
expect "Gefahrene Kilometer after Ctrl+V" "350" "$(copy_field 777)"

choose b
expect_exit_zero "Alt+D, B"
echo "ok: Alt+D, B ended the program with exit code 0"
