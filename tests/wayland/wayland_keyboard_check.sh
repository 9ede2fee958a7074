#!/usr/bin/env bash
# The real program as a native Wayland client, typed into through a real
# keyboard seat: weston on its X11 backend inside Xvfb gives it one, the
# program runs with QT_QPA_PLATFORM=wayland and no DISPLAY, and xdotool types
# into weston's window. The keys start the moment the compositor gives the
# program's window the keyboard (seen in the program's protocol log), so the
# start focus must already hold then. The worked example is typed and
# calculated by keyboard, the results are read back through the Wayland
# clipboard. A click on the title bar's maximize button leaves the window's
# size and the program as they were, and Alt+D, B ends it with exit code 0.
#
# Usage: wayland_keyboard_check.sh <dravomat> [screenshot.png]
# Exit code 77 (skipped) only when a tool is not installed; in CI a failure.
set -euo pipefail

program=$1
screenshot=${2:-}

. "$(dirname "$0")/../xvfb/x_session.sh"
require_tools Xvfb weston xdotool wl-paste
compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so' >/dev/null ||
    fail "Qt's Wayland platform plugin is missing (package qt6-wayland)"
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    fail "the locale de_DE.UTF-8 is missing (scripts/install-deps generates it)"
fi

weston_pid=
stop_weston() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
    cleanup
}
trap stop_weston EXIT

start_display 1280x1024x24

# Weston with its defaults (no weston.ini of the machine), on a socket of its
# own in a runtime folder of its own.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=dravomat-check
weston --no-config --backend=x11-backend.so --use-pixman --socket="$socket" \
    --width=1024 --height=768 --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start: $(tail -n 20 "$work/weston.log")"
output=$(xdotool search --sync --class Weston | head -n1)
xdotool windowfocus --sync "$output"

# The program and everything it starts see Wayland only.
on_wayland() {
    env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@"
}

started=$(date +%s%N)
LANG=de_DE.UTF-8 WAYLAND_DEBUG=client on_wayland "$program" 2>"$work/program.log" &
program_pid=$!

# Typing starts as soon as the window has the keyboard.
for _ in $(seq 400); do
    grep -q 'wl_keyboard@[0-9]*\.enter(' "$work/program.log" && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(tail -n 20 "$work/program.log")"
    sleep 0.025
done
grep -q 'wl_keyboard@[0-9]*\.enter(' "$work/program.log" ||
    fail "the main window never got the keyboard"
echo "ok: the main window has the keyboard after $((($(date +%s%N) - started) / 1000000)) ms"

# From Edit1: types the worked example and calculates by keyboard.
type_worked_example
[ -n "$screenshot" ] && command -v import >/dev/null && import -window root "$screenshot" || true

# Copies the focused field's selection and reads the clipboard. Reading it
# takes the keyboard from the program for a moment (weston has no clipboard
# protocol for bystanders); weston's window switcher gives it back.
copy_field() {
    xdotool key --clearmodifiers ctrl+Insert
    sleep 0.3
    on_wayland timeout 10 wl-paste --no-newline 2>>"$work/paste.log" || echo "(nothing copied)"
    sleep 0.3
    xdotool key super+Tab
    sleep 0.5
}

# From Berechnen: reads the three results and Edit1, ending in Edit1.
expect_results() {
    expect_worked_results
    xdotool key Tab # Edit1: at start, the first key replaced its "0"
    expect "Gefahrene Kilometer" "350" "$(copy_field)"
}

expect_results

# The maximize button of Qt's own title bar: the window stays as it is and
# the program goes on. The window's place is the compositor's, so the pointer
# looks for it: the first pointer event the program gets gives the point in
# the window's coordinates (its surface starts with the title bar).
last_line() { grep -n "$1" "$work/program.log" | tail -n1; }
geometry_before=$(last_line 'set_window_geometry(' | cut -d: -f2- | sed 's/^.*set_window/set_window/')
max_size_before=$(last_line 'set_max_size(' | cut -d: -f2- | sed 's/^.*set_max/set_max/')
origin=
for y in $(seq 40 100 740); do
    for x in $(seq 20 150 1000); do
        seen=$(wc -l <"$work/program.log")
        xdotool mousemove --window "$output" "$x" "$y"
        sleep 0.15
        event=$(tail -n +"$((seen + 1))" "$work/program.log" |
            grep -o 'wl_pointer@[0-9]*\.\(enter\|motion\)(.*' | tail -n1) || true
        if [ -n "$event" ]; then
            read -r local_x local_y < <(echo "$event" | sed -E 's/.*, ([0-9.]+), ([0-9.]+)\)$/\1 \2/')
            origin="$((x - ${local_x%.*})) $((y - ${local_y%.*}))"
            break 2
        fi
    done
done
[ -n "$origin" ] || fail "the pointer found no window of the program"
read -r origin_x origin_y <<<"$origin"
width=$(echo "$geometry_before" | sed -E 's/.*\(0, 0, ([0-9]+), [0-9]+\)/\1/')
# Qt's title bar: the maximize button's middle is 40 px left of the surface's
# right edge and 15 px down.
xdotool mousemove --window "$output" "$((origin_x + width - 40))" "$((origin_y + 15))"
sleep 0.3
xdotool click 1
sleep 1.5
grep -q 'set_maximized()' "$work/program.log" || fail "the click did not reach the maximize button"
kill -0 "$program_pid" 2>/dev/null ||
    fail "the maximize button ended the program: $(grep -m1 'error' "$work/program.log")"
grep -q 'unset_maximized()' "$work/program.log" || fail "the maximize was not taken back"
expect "window geometry after maximize" "$geometry_before" \
    "$(last_line 'set_window_geometry(' | cut -d: -f2- | sed 's/^.*set_window/set_window/')"
expect "maximum size after maximize" "$max_size_before" \
    "$(last_line 'set_max_size(' | cut -d: -f2- | sed 's/^.*set_max/set_max/')"

# Still calculating: Zurücksetzen, then the worked example once more.
xdotool key Tab Tab Tab Tab Return # from Edit1 to Zurücksetzen; back to Edit1
sleep 0.3
expect "Gefahrene Kilometer after Zurücksetzen" "0" "$(copy_field)"
type_worked_example
expect_results

xdotool key --clearmodifiers alt+d
sleep 0.3
xdotool key b
expect_exit_zero "Alt+D, B"
echo "ok: Alt+D, B ended the program with exit code 0"
