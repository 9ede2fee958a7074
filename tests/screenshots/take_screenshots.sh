#!/usr/bin/env bash
# Screenshots of Dravomat's three windows, in real X11 windows under Xvfb:
# the main window after the worked example (350 km, 28,5 l, 1,45 €/l), the
# info window and the help window. Xvfb runs no window manager, so the
# pictures show the windows' client areas without a frame.
#
# Usage: take_screenshots.sh <dravomat> [output folder, default docs/screenshots]
# Needs Xvfb, xdotool and ImageMagick's import (scripts/install-deps --tests).
set -euo pipefail

program=$1
out=${2:-"$(cd "$(dirname "$0")/../.." && pwd)/docs/screenshots"}

. "$(dirname "$0")/../xvfb/x_session.sh"
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || fail "missing: $tool"
done
mkdir -p "$out"

start_display 1600x1200x24 -dpi 96

start_dravomat "$program"
xdotool windowmove --sync "$main" 20 20
xdotool windowfocus --sync "$main"
sleep 0.5
xdotool type --delay 30 '350'
xdotool key Tab
xdotool type --delay 30 '28,5'
xdotool key Tab
xdotool type --delay 30 '1,45'
xdotool key Tab Return
sleep 0.3

# The windows are moved apart so that none covers another when grabbed.
choose p
info=$(timeout 10 xdotool search --sync --onlyvisible --name '^Programm Info$' | head -n1)
xdotool windowmove --sync "$info" 20 300
choose h
help=$(timeout 10 xdotool search --sync --onlyvisible --name '^Hilfe$' | head -n1)
xdotool windowmove --sync "$help" 760 20
xdotool windowfocus --sync "$main"
sleep 1

import -window "$main" "$out/main_window.png"
import -window "$info" "$out/info_window.png"
import -window "$help" "$out/help_window.png"
echo "written: $out/main_window.png $out/info_window.png $out/help_window.png"

xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+d
sleep 0.3
xdotool key b
wait "$program_pid"
program_pid=
