#!/usr/bin/env bash
# Screenshots of Dravomat's three windows, in real X11 windows under Xvfb:
# the main window after the worked example (350 km, 28,5 l, 1,45 €/l), the
# info window and the help window, at 100 % and again at 200 % (Xft.dpi 192,
# files ending in "_200"). Xvfb runs no window manager, so the pictures show
# the windows' client areas without a frame.
#
# Usage: take_screenshots.sh <dravomat> [output folder, default docs/screenshots]
# Needs Xvfb, xdotool, xrdb and ImageMagick's import (scripts/install-deps --tests).
set -euo pipefail

program=$1
out=${2:-"$(cd "$(dirname "$0")/../.." && pwd)/docs/screenshots"}

. "$(dirname "$0")/../xvfb/x_session.sh"
for tool in Xvfb xdotool xrdb import compare; do
    command -v "$tool" >/dev/null || fail "missing: $tool"
done
mkdir -p "$out"

# Grabs WINDOW to FILE once two grabs a moment apart agree: the window is
# drawn and done changing.
grab_settled() {
    import -window "$1" "$work/first.png"
    sleep 0.2
    import -window "$1" "$2"
    [ "$(compare -metric AE "$work/first.png" "$2" null: 2>&1)" = 0 ]
}

# One round at `scale` (1 or 2), written as main_window<suffix>.png etc.
take_round() {
    local scale=$1 suffix=$2 info help
    # -noreset: the server keeps what xrdb set after its last client has gone.
    start_display "$((1600 * scale))x$((1200 * scale))x24" -dpi 96 -noreset
    echo "Xft.dpi: $((96 * scale))" | xrdb -nocpp -merge

    start_dravomat "$program"
    xdotool windowmove --sync "$main" $((20 * scale)) $((20 * scale))
    xdotool windowfocus --sync "$main"
    wait_for "the main window did not get the focus" focus_is "$main" >/dev/null
    xdotool type --delay 30 '350'
    xdotool key Tab
    xdotool type --delay 30 '28,5'
    xdotool key Tab
    xdotool type --delay 30 '1,45'
    xdotool key Tab Return
    # (The program takes the keys in order: the results are shown before
    # the menu below opens.)

    # The windows are moved apart so that none covers another when grabbed.
    choose p
    info=$(one_window 'Programm Info')
    xdotool windowmove --sync "$info" $((20 * scale)) $((300 * scale))
    choose h
    help=$(one_window 'Hilfe')
    xdotool windowmove --sync "$help" $((760 * scale)) $((20 * scale))
    xdotool windowfocus --sync "$main"
    wait_for "the main window did not get the focus back" focus_is "$main" >/dev/null

    wait_for "the main window kept changing" grab_settled "$main" "$out/main_window$suffix.png"
    wait_for "Programm Info kept changing" grab_settled "$info" "$out/info_window$suffix.png"
    wait_for "Hilfe kept changing" grab_settled "$help" "$out/help_window$suffix.png"
    echo "written: $out/main_window$suffix.png $out/info_window$suffix.png $out/help_window$suffix.png"

    choose b
    expect_exit_zero "Alt+D, B"
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}

take_round 1 ""
take_round 2 "_200"
