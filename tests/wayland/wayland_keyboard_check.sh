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
    local status=$?
    # A failure shows the program's last keyboard, pointer and popup events.
    [ "$status" -eq 0 ] || [ ! -s "$work/program.log" ] ||
        grep -E 'wl_keyboard@[0-9]+\.(enter|leave|key)\(|xdg_popup|set_selection' "$work/program.log" |
        tail -n 12 >&2 || true
    # A program that did not end: what its threads wait in (and their stacks,
    # where gdb is installed); then it is ended for good, so that nothing
    # holds ctest's output open.
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        local task
        for task in /proc/"$program_pid"/task/*; do
            echo "thread $(cat "$task/comm"): $(grep State "$task/status"), waits in $(cat "$task/wchan")" >&2
        done 2>/dev/null || true
        ! command -v gdb >/dev/null ||
            timeout 60 gdb -batch -p "$program_pid" -ex 'thread apply all bt' >&2 2>&1 || true
        kill -KILL "$program_pid" 2>/dev/null || true
    fi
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
weston_listens() {
    kill -0 "$weston_pid" 2>/dev/null || { echo "weston ended: $(tail -n 20 "$work/weston.log")"; return 1; }
    [ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "no socket yet"; return 1; }
}
wait_for "weston did not start" weston_listens >/dev/null
output=$(xdotool search --sync --class Weston | head -n1)
xdotool windowfocus --sync "$output"

# The program and everything it starts see Wayland only.
on_wayland() {
    env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@"
}

started=$(date +%s%N)
# (Through env, not the function: $! is then the program itself, not a
# subshell that a kill would end without it.)
LANG=de_DE.UTF-8 WAYLAND_DEBUG=client env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    "$program" 2>"$work/program.log" &
program_pid=$!

# How often the program's protocol log holds a pattern (grep -E).
logged() { grep -cE "$1" "$work/program.log" || true; }

# Succeeds once the pattern is logged more than $2 times; prints the count.
logged_more_than() {
    local count
    kill -0 "$program_pid" 2>/dev/null || { echo "the program ended: $(tail -n 5 "$work/program.log")"; return 1; }
    count=$(logged "$1")
    echo "$1: $count times"
    [ "$count" -gt "$2" ]
}

keyboard_event='wl_keyboard@[0-9]+\.(enter|leave)\('
# Whether the program's window has the keyboard: its last keyboard event is
# an enter.
has_keyboard() {
    local last
    last=$(grep -oE "$keyboard_event" "$work/program.log" | tail -n1) || true
    echo "last keyboard event: ${last:-none}"
    [[ $last == *enter* ]]
}

# Typing starts as soon as the window has the keyboard.
wait_for "the main window never got the keyboard" has_keyboard >/dev/null
echo "ok: the main window has the keyboard after $((($(date +%s%N) - started) / 1000000)) ms"

# From Edit1: types the worked example and calculates by keyboard.
type_worked_example
[ -n "$screenshot" ] && command -v import >/dev/null && import -window root "$screenshot" || true

# Copies the focused field's selection and reads the clipboard. Reading it
# takes the keyboard from the program for a moment (weston has no clipboard
# protocol for bystanders); weston's window switcher gives it back.
# Each step waits for the program's own protocol log to show it done: the
# selection set, the keyboard taken by the paste, the keyboard given back.
copy_field() {
    local selections leaves
    selections=$(logged 'set_selection\(')
    xdotool key --clearmodifiers ctrl+Insert
    wait_for "Ctrl+Insert set no selection" logged_more_than 'set_selection\(' "$selections" >/dev/null
    leaves=$(logged 'wl_keyboard@[0-9]+\.leave\(')
    on_wayland timeout 10 wl-paste --no-newline 2>>"$work/paste.log" || echo "(nothing copied)"
    wait_for "the paste did not take the keyboard" \
        logged_more_than 'wl_keyboard@[0-9]+\.leave\(' "$leaves" >/dev/null
    xdotool key super+Tab
    wait_for "weston's window switcher did not give the keyboard back" has_keyboard >/dev/null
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
# The last pointer event logged after line $1, as "x y" in the surface.
pointer_after() {
    tail -n +"$(($1 + 1))" "$work/program.log" |
        grep -o 'wl_pointer@[0-9]*\.\(enter\|motion\)(.*' | tail -n1 |
        sed -E 's/.*, ([0-9]+)(\.[0-9]+)?, ([0-9]+)(\.[0-9]+)?\)$/\1 \3/' || true
}
# Succeeds once a pointer event at "x y" is logged after line $1.
pointer_at() {
    local at
    at=$(pointer_after "$1")
    echo "pointer: ${at:-no event}"
    [ "$at" = "$2" ]
}
# The search: where no window lies no event comes, so each place gets a short
# look (0.15 s); a place found is then confirmed by a move of known distance,
# so that a late event from an earlier place cannot mislead it.
origin=
for y in $(seq 40 100 740); do
    for x in $(seq 20 150 1000); do
        seen=$(wc -l <"$work/program.log")
        xdotool mousemove --window "$output" "$x" "$y"
        sleep 0.15
        at=$(pointer_after "$seen")
        if [ -n "$at" ]; then
            read -r local_x local_y <<<"$at"
            seen=$(wc -l <"$work/program.log")
            xdotool mousemove --window "$output" "$((x + 7))" "$((y + 5))"
            wait_for "the pointer's move was not reported where expected" \
                pointer_at "$seen" "$((local_x + 7)) $((local_y + 5))" >/dev/null
            origin="$((x - local_x)) $((y - local_y))"
            break 2
        fi
    done
done
[ -n "$origin" ] || fail "the pointer found no window of the program"
read -r origin_x origin_y <<<"$origin"
width=$(echo "$geometry_before" | sed -E 's/.*\(0, 0, ([0-9]+), [0-9]+\)/\1/')
# Qt's title bar: the maximize button's middle is 40 px left of the surface's
# right edge and 15 px down.
seen=$(wc -l <"$work/program.log")
xdotool mousemove --window "$output" "$((origin_x + width - 40))" "$((origin_y + 15))"
wait_for "the pointer did not reach the maximize button" pointer_at "$seen" "$((width - 40)) 15" >/dev/null
xdotool click 1
wait_for "the click did not reach the maximize button" logged_more_than '[^n]set_maximized\(\)' 0 >/dev/null
wait_for "the maximize was not taken back" logged_more_than 'unset_maximized\(\)' 0 >/dev/null
geometry_is() {
    local now
    now=$(last_line 'set_window_geometry(' | cut -d: -f2- | sed 's/^.*set_window/set_window/')
    echo "$now"
    [ "$now" = "$1" ]
}
kill -0 "$program_pid" 2>/dev/null ||
    fail "the maximize button ended the program: $(grep -m1 'error' "$work/program.log")"
wait_for "window geometry after maximize is not $geometry_before" geometry_is "$geometry_before" >/dev/null
echo "ok: window geometry after maximize = $geometry_before"
expect "maximum size after maximize" "$max_size_before" \
    "$(last_line 'set_max_size(' | cut -d: -f2- | sed 's/^.*set_max/set_max/')"

# Still calculating: Zurücksetzen, then the worked example once more.
xdotool key Tab Tab Tab Tab Return # from Edit1 to Zurücksetzen; back to Edit1
expect "Gefahrene Kilometer after Zurücksetzen" "0" "$(copy_field)"
type_worked_example
expect_results

# The menu bar by keyboard: "Datei" drawn highlighted after F10 and after
# Esc from the drop-down, the field's text and selection kept through the
# trips (tests/xvfb/menu_bar_trip.sh). The bar lies below Qt's title bar, in
# the surface whose origin the pointer found. The drop-down is opened as the
# menu below is: Down let go once weston has configured the popup.
. "$(dirname "$0")/../xvfb/menu_bar_trip.sh"
menu_bar_open_drop_down() {
    local popups
    popups=$(logged '\] xdg_popup@[0-9]+\.configure\(')
    xdotool keydown Down
    wait_for "the drop-down did not open after Down" \
        logged_more_than '\] xdg_popup@[0-9]+\.configure\(' "$popups" >/dev/null
    xdotool keyup Down
}
# Qt's frame on Wayland: 3 pixels of border at the sides, 30 of caption at
# the top (the window geometry is the client's size grown by 6 and 33).
eval "$(xdotool getwindowgeometry --shell "$output")"
menu_bar_trip "$((X + origin_x + 3))" "$((Y + origin_y + 30))"

# The menu is a popup that grabs the seat with the serial of D's key press:
# weston refuses the grab, and closes the menu at once, when any later key
# event (Alt let go) came before the grab. So Alt+D is let go, and B typed,
# once weston has configured the popup (a configure that comes after the
# refusal is logged as discarded).
popups=$(logged '\] xdg_popup@[0-9]+\.configure\(')
xdotool keydown alt keydown d
wait_for "the menu did not open after Alt+D" \
    logged_more_than '\] xdg_popup@[0-9]+\.configure\(' "$popups" >/dev/null
xdotool keyup d keyup alt
xdotool key b
expect_exit_zero "Alt+D, B"
echo "ok: Alt+D, B ended the program with exit code 0"
