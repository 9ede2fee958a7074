#!/usr/bin/env bash
# The real program at 200 % in real X11 windows: at Xft.dpi 192 the three
# windows have twice their pixels, the worked example calculates, and the help
# window's bold introduction is drawn heavier than its regular text. Then two
# monitors side by side on one screen at the scales 1 and 2 (as KDE sets them:
# QT_SCREEN_SCALE_FACTORS per monitor name): each window moved onto the other
# monitor takes its scale, and moved back its old size; without and with a
# window manager (openbox).
#
# Usage: scaled_window_check.sh <dravomat>
# Exit code 77 (skipped) only when a tool is missing outside CI.
set -euo pipefail

program=$1

. "$(dirname "$0")/x_session.sh"
require_tools Xvfb openbox xprop xdotool xclip xwininfo xrdb xrandr convert python3
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "FAILED: the locale de_DE.UTF-8 is missing (scripts/install-deps --tests generates it)"
    exit 1
fi

# "width height" of a window's client area.
client_size() {
    local info
    info=$(xwininfo -id "$1")
    echo "$(sed -n 's/.*Width: *//p' <<<"$info") $(sed -n 's/.*Height: *//p' <<<"$info")"
}

size_is() {
    local size
    size=$(client_size "$1" 2>/dev/null) || true
    echo "$size"
    [ "$size" = "$2" ]
}

# Waits for the client area to have the size "width height".
expect_size() {
    local what=$1 window=$2 expected=$3
    wait_for "$what: not $expected" size_is "$window" "$expected" >/dev/null
    echo "ok: $what = $expected"
}

# The main window has the keyboard focus.
focus_main() {
    xdotool windowfocus --sync "$main"
    wait_for "the main window did not get the focus" focus_is "$main" >/dev/null
}

ends_program() {
    choose b
    expect_exit_zero "Alt+D, B"
}

# --- 200 %: Xft.dpi 192 on one monitor
# -noreset: the server keeps what xrdb set after its last client has gone.
start_display 2400x1600x24 -noreset
echo 'Xft.dpi: 192' | xrdb -nocpp -merge
start_dravomat "$program"
expect_size "main window at 200 %" "$main" "1162 436"
focus_main
type_worked_example
expect_worked_results "at 200 %"

choose p
info=$(one_window 'Programm Info')
expect_size "Programm Info at 200 %" "$info" "1398 874"
choose h
help=$(one_window 'Hilfe')
expect_size "Hilfe at 200 %" "$help" "682 772"
xdotool windowmove --sync "$help" 1600 0

# Ink of the bold introduction (Label1, rows 8 to 33 at 96 DPI) against the
# regular first step (Label3, rows 68 to 93), both Tahoma of 11 pixels, each
# per column that holds ink: bold stems are about twice as wide. Read again
# until the window is drawn so (or the wait's time is up).
bold_ratio() {
    import -window "$help" "$work/help.png"
    convert "$work/help.png" -colorspace Gray -depth 8 gray:- | python3 -c '
import sys
width = int(sys.argv[1])
pixels = sys.stdin.buffer.read()
ground = pixels[-1]
def density(top, bottom):
    ink, columns = 0, 0
    for x in range(width):
        column = sum(max(0, ground - pixels[y * width + x]) for y in range(top, bottom))
        ink += column
        columns += column > 0
    return ink / columns if columns else 0.0
ratio = density(16, 68) / max(density(136, 188), 1e-9)
print(f"{ratio:.2f}")
sys.exit(0 if ratio >= 1.25 else 1)
' "$(client_size "$help" | cut -d' ' -f1)"
}
ratio=$(wait_for "bold introduction at 200 %: not 1.25 times the ink of regular text per column" bold_ratio)
echo "ok: bold introduction at 200 % carries $ratio times the ink of regular text per column"
ends_program

# A display of its own with two monitors side by side on one screen, in
# place of the one before.
start_two_monitors() {
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    start_display 3840x1200x24 -noreset
    # The first monitor takes the screen's output, which otherwise forms a
    # monitor of its own over the whole screen.
    xrandr --setmonitor links 1920/508x1200/318+0+0 screen >/dev/null
    xrandr --setmonitor rechts 1920/508x1200/318+1920+0 none >/dev/null
}

# --- two monitors of the scales 1 and 2, side by side on one screen
start_two_monitors
export QT_SCREEN_SCALE_FACTORS='links=1;rechts=2'
start_dravomat "$program"

# Moves a window onto the monitor of scale 2 and back, from outside, as a
# user or a window manager does, and checks its size in pixels each time.
move_between_scales() {
    local what=$1 window=$2 size=$3 doubled
    read -r width height <<<"$size"
    doubled="$((2 * width)) $((2 * height))"
    xdotool windowmove --sync "$window" 100 100
    expect_size "$what on the monitor of scale 1" "$window" "$size"
    xdotool windowmove --sync "$window" 2000 100
    expect_size "$what moved onto the monitor of scale 2" "$window" "$doubled"
    xdotool windowmove --sync "$window" 300 200
    expect_size "$what moved back onto the monitor of scale 1" "$window" "$size"
}
move_between_scales "main window" "$main" "581 218"
choose p
info=$(one_window 'Programm Info')
move_between_scales "Programm Info" "$info" "699 437"
choose h
help=$(one_window 'Hilfe')
move_between_scales "Hilfe" "$help" "341 386"

# Moved there, the main window calculates (Edit1 still has the focus it got
# at start, with its "0" selected).
xdotool windowmove --sync "$main" 2000 300
expect_size "main window on the monitor of scale 2" "$main" "1162 436"
focus_main
type_worked_example
expect_worked_results "on the monitor of scale 2"
ends_program
echo "ok: the windows take the scale of the monitor they are moved to"

# --- the same under a window manager (openbox), which frames and moves them
start_two_monitors
start_openbox
start_dravomat "$program"
move_between_scales "main window under openbox" "$main" "581 218"
choose h
help=$(one_window 'Hilfe')
move_between_scales "Hilfe under openbox" "$help" "341 386"
# Its middle just over the border: it grows on the monitor of scale 2.
xdotool windowmove --sync "$main" 1700 100
expect_size "main window with its middle just on the monitor of scale 2" "$main" "1162 436"
ends_program
kill "$wm_pid" 2>/dev/null || true
wm_pid=
echo "ok: under openbox too"
