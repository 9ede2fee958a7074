#!/usr/bin/env bash
# The menu bar by keyboard in a real X11 window, without and with a window
# manager: after F10, and after Esc from the open drop-down, "Datei" is drawn
# highlighted; a trip through the menu leaves the field's text and selection
# as they were (tests/xvfb/menu_bar_trip.sh). Alt+D, B ends the program.
#
# Usage: menu_bar_check.sh <dravomat> [openbox]
# Exit code 77 (skipped) only when a tool is not installed.
set -euo pipefail

program=$1
manager=${2:-}

. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/menu_bar_trip.sh"
require_tools Xvfb xdotool xclip xwininfo import
[ -z "$manager" ] || require_tools openbox

start_display 1280x1024x24
[ -z "$manager" ] || start_openbox

start_dravomat "$program"
xdotool windowfocus --sync "$main"
wait_for "the main window did not get the focus" focus_is "$main" >/dev/null

menu_bar_trip $(client_origin "$main")

choose b
expect_exit_zero "Alt+D, B"
echo "ok: Alt+D, B ended the program with exit code 0"
