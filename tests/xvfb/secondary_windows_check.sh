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

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (scripts/install-deps installs it)"
        # In CI a missing tool is a broken set-up, not a reason to skip.
        [ "${CI:-}" = true ] && exit 1
        exit 77
    fi
done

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

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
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

main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quindel  - Dravomat$' | head -n1) ||
    fail "the main window did not appear: $(cat "$work/program.log")"

# Prints the ids of the visible windows with exactly this title.
visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }

# Chooses Datei > <key> from the main window's menu.
choose() {
    xdotool windowfocus --sync "$main"
    sleep 0.3
    xdotool key --clearmodifiers alt+d
    sleep 0.3
    xdotool key "$1"
    sleep 0.5
}

# Waits until exactly one visible window has this title and prints its id.
one_window() {
    local title=$1 ids
    for _ in $(seq 50); do
        ids=$(visible "$title")
        [ -n "$ids" ] && break
        sleep 0.1
    done
    [ "$(printf '%s\n' "$ids" | grep -c .)" -eq 1 ] ||
        fail "expected one visible window \"$title\", found: '${ids//$'\n'/ }'"
    printf '%s\n' "$ids"
}

owned_by_main() {
    command -v xprop >/dev/null || return 0
    local owner
    owner=$(xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$owner" ] || fail "window $1 has no owner"
    [ $((owner)) -eq $((main)) ] || fail "window $1 is owned by $owner, not the main window $main"
}

[ -z "$(visible 'Programm Info')$(visible 'Hilfe')" ] || fail "a secondary window showed at start"

choose p
info=$(one_window 'Programm Info')
owned_by_main "$info"
echo "ok: Alt+D, P opened \"Programm Info\""

choose h
help=$(one_window 'Hilfe')
owned_by_main "$help"
[ "$(one_window 'Programm Info')" = "$info" ] || fail "the info window changed"
echo "ok: Alt+D, H opened \"Hilfe\", with \"Programm Info\" still open"

choose p
[ "$(one_window 'Programm Info')" = "$info" ] || fail "a second info window opened"
one_window 'Hilfe' >/dev/null
echo "ok: Alt+D, P again opened no second window"

choose b
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "Alt+D, B did not end the program"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit code $status after Alt+D, B"
[ -z "$(visible 'Programm Info')$(visible 'Hilfe')$(visible 'Quindel  - Dravomat')" ] ||
    fail "windows are left after Alt+D, B"
echo "ok: Alt+D, B ended the program with both windows open, exit code 0"
