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

for tool in Xvfb xdotool xclip; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (scripts/install-deps installs it)"
        # In CI a missing tool is a broken set-up, not a reason to skip.
        [ "${CI:-}" = true ] && exit 1
        exit 77
    fi
done
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "FAILED: the locale de_DE.UTF-8 is missing (scripts/install-deps generates it)"
    exit 1
fi

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*"
    exit 1
}

# A display of its own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_QPA_GENERIC_PLUGINS LC_ALL LC_NUMERIC

LANG=de_DE.UTF-8 "$program" 2>"$work/program.log" &
program_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quindel  - Dravomat$' | head -n1) ||
    fail "the main window did not appear: $(cat "$work/program.log")"
xdotool windowfocus --sync "$window"
sleep 0.5

# Copies the focused field's selection with Ctrl+Insert and prints it. The
# sentinel put on the clipboard first tells an empty copy from a real one.
copy_field() {
    printf 'SENTINEL' | xclip -selection clipboard -i
    xdotool key --clearmodifiers ctrl+Insert
    sleep 0.3
    xclip -selection clipboard -o
}

expect() {
    local what=$1 expected=$2 actual=$3
    [ "$actual" = "$expected" ] || fail "$what: expected '$expected', got '$actual'"
    echo "ok: $what = $actual"
}

# Edit1 has the focus with its "0" selected: typing replaces it.
xdotool type --delay 40 '350'
xdotool key Tab
xdotool type --delay 40 '28,5'
xdotool key Tab
xdotool type --delay 40 '1,45'
xdotool key Tab     # Berechnen
xdotool key Return
sleep 0.3

[ -n "$screenshot" ] && command -v import >/dev/null && import -window root "$screenshot" || true

xdotool key Tab Tab  # Zurücksetzen, Edit4: the whole text selected
expect "Verbrauch" "8,14" "$(copy_field)"
xdotool key Tab
expect "Kosten pro 100 km" "11,8" "$(copy_field)"
xdotool key Tab
expect "Gesamtkosten der Strecke" "41,32" "$(copy_field)"

xdotool key Tab      # Edit1, "350" selected
printf '777' | xclip -selection clipboard -i
xdotool key --clearmodifiers ctrl+v
sleep 0.3
expect "Gefahrene Kilometer after Ctrl+V" "350" "$(copy_field)"

xdotool key --clearmodifiers alt+d
sleep 0.3
xdotool key b
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "Alt+D, B did not end the program"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit code $status after Alt+D, B"
echo "ok: Alt+D, B ended the program with exit code 0"
