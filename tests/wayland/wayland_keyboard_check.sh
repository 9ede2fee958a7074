#!/usr/bin/env bash
# The real program as a native Wayland client, typed into through a real
# keyboard seat: weston on its X11 backend inside Xvfb gives it one, the
# program runs with QT_QPA_PLATFORM=wayland and no DISPLAY, and xdotool types
# into weston's window. The keys start the moment the compositor gives the
# program's window the keyboard (seen in the program's protocol log), so the
# start focus must already hold then. The worked example is typed and
# calculated by keyboard, the results are read back through the Wayland
# clipboard, and Alt+D, B ends the program with exit code 0.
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

xdotool type --delay 40 '350'
xdotool key Tab
xdotool type --delay 40 '28,5'
xdotool key Tab
xdotool type --delay 40 '1,45'
xdotool key Tab     # Berechnen
xdotool key Return
sleep 0.5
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

expect() {
    local what=$1 expected=$2 actual=$3
    [ "$actual" = "$expected" ] || fail "$what: expected '$expected', got '$actual'"
    echo "ok: $what = $actual"
}

xdotool key Tab Tab  # Zurücksetzen, Edit4: the whole text selected
sleep 0.2
expect "Verbrauch" "8,14" "$(copy_field)"
xdotool key Tab
expect "Kosten pro 100 km" "11,8" "$(copy_field)"
xdotool key Tab
expect "Gesamtkosten der Strecke" "41,32" "$(copy_field)"
xdotool key Tab      # Edit1: the first key at start replaced its "0"
expect "Gefahrene Kilometer" "350" "$(copy_field)"

xdotool key --clearmodifiers alt+d
sleep 0.3
xdotool key b
expect_exit_zero "Alt+D, B"
echo "ok: Alt+D, B ended the program with exit code 0"
