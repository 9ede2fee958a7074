#!/usr/bin/env bash
# Dravomat.exe started as a Windows shortcut starts it, under Wine with
# openbox: show_command_launcher.exe (built here with MinGW-w64) passes the
# show command in STARTUPINFO, and the main window's state is read back from
# the window system (WM_STATE, _NET_WM_STATE):
#   7 (minimized, not activated) iconic and not active; restored, the focus
#                                is in Edit1 with "0" selected and the worked
#                                example gives its results; minimized and
#                                restored again, the focus is back in the
#                                field that had it;
#   1 (normal)                   normal, at its fixed size;
#   3 (maximized)                maximized, and still so after a calculation;
#                                restored, at its fixed size again.
# Each run ends by Alt+F4 with exit code 0.
#
# Usage: show_command_check.sh TEMPLATE EXE [SEARCH-FOLDER...]
#   TEMPLATE        the prefix this round's own is copied from (booted if new)
#   SEARCH-FOLDER   folders for WINEPATH (Qt's and MinGW's DLLs of a build
#                   tree; none for an installed program)
set -euo pipefail

template=$(realpath -m "$1") exe=$(realpath "$2")
shift 2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_session.sh"
require_tools x86_64-w64-mingw32-g++-posix xprop xwininfo

launcher=$work/show_command_launcher.exe
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -municode -static -o "$launcher" \
    "$here/show_command_launcher.cpp" || fail "the launcher did not build"

copy_wine_template "$template"
start_wine_desktop "$wine_prefix" "$@"

wm_state() { xprop -id "$main" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
net_state() { xprop -id "$main" _NET_WM_STATE 2>/dev/null | sed -n 's/.*= //p'; }
maximized() { case "$(net_state)" in *MAXIMIZED_VERT*MAXIMIZED_HORZ* | *MAXIMIZED_HORZ*MAXIMIZED_VERT*) ;; *) return 1 ;; esac; }
active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # //p'; }
width() { xwininfo -id "$main" | sed -n 's/^ *Width: //p'; }

# The window manager's state of the main window, printed; true once it is STATE.
wm_state_is() {
    local state
    state=$(wm_state)
    printf 'WM_STATE %s, _NET_WM_STATE %s' "${state:-none}" "$(net_state)"
    [ "$state" = "$1" ]
}
wait_wm_state() { wait_for_state "show command $command: WM_STATE $1" wm_state_is "$1" >/dev/null; }
is_maximized() {
    printf '_NET_WM_STATE %s, %s pixels wide' "$(net_state)" "$(width)"
    maximized
}
restored_to_declared() {
    printf '_NET_WM_STATE %s, %s pixels wide' "$(net_state)" "$(width)"
    ! maximized && [ "$(width)" -eq "$declared_width" ]
}

# The main window's id, mapped or not: started minimized it is never mapped,
# so not --onlyvisible. xdotool's search fails with BadWindow when a window
# goes while it looks, as the last run's may: such a look counts as none.
main_window_ids() { xdotool search --name '^Quindel  - Dravomat$' 2>/dev/null || true; }
some_main_window() {
    local ids
    ids=$(main_window_ids)
    printf 'windows: %s' "${ids:-none}"
    [ -n "$ids" ]
}
no_main_window() {
    local ids
    ids=$(main_window_ids)
    printf 'windows: %s' "${ids:-none}"
    [ -z "$ids" ]
}

launch() {
    command=$1
    # The last run's window is gone before this one starts, so that its id
    # cannot be taken for the new one's.
    wait_for_state "show command $command: the last run's window gone" no_main_window >/dev/null
    "$wine" "$launcher" "$command" "$(windows_path "$exe")" >"$work/program.log" 2>&1 &
    program_pid=$!
    wait_for_state "show command $command: its main window" some_main_window >/dev/null
    main=$(main_window_ids | head -n1)
}

report() { echo "show command $command: WM_STATE $(wm_state), _NET_WM_STATE '$(net_state)', $1"; }

close_program() {
    xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4
    expect_exit_zero "Alt+F4 after show command $command"
}

# The window's own size at 100 %: 581 pixels wide.
declared_width=581

# First, on a desktop where no window has been active yet, so that an
# activation would show.
launch 7
wait_wm_state Iconic
[ "$(printf '%d' "$(active_window)" 2>/dev/null || echo 0)" -ne "$main" ] ||
    fail "show command 7: the minimized window was activated"
report "not active"
xdotool windowactivate --sync "$main"
wait_wm_state Normal
maximized && fail "show command 7: restored maximized"
xdotool windowfocus --sync "$main"
type_worked_example
expect_worked_results "after show command 7 and restoring"
# The focus is in Edit6 now ("Gesamtkosten der Strecke").
xdotool windowminimize --sync "$main"
wait_wm_state Iconic
xdotool windowactivate --sync "$main"
wait_wm_state Normal
xdotool windowfocus --sync "$main"
wait_active "$main"
expect "focused field after minimizing and restoring" "41,32" "$(copy_field)"
close_program

launch 1
wait_wm_state Normal
xdotool windowfocus --sync "$main"
type_worked_example
expect_worked_results "after show command 1"
maximized && fail "show command 1: the window is maximized"
[ "$(width)" -eq "$declared_width" ] || fail "show command 1: $(width) pixels wide"
report "$(width) pixels wide"
close_program

launch 3
wait_wm_state Normal
wait_for_state "show command 3: maximized" is_maximized >/dev/null
xdotool windowfocus --sync "$main"
type_worked_example
expect_worked_results "after show command 3"
# Still maximized once the calculation's events have all been handled.
maximized || fail "show command 3: the maximize was taken back: '$(net_state)'"
[ "$(width)" -gt "$declared_width" ] || fail "show command 3: only $(width) pixels wide"
report "$(width) pixels wide"
# Restored by a double click on openbox's title bar, it has its fixed size again.
top=$(xwininfo -id "$main" | sed -n 's/.*Absolute upper-left Y: *//p')
xdotool mousemove 400 $((top - 8)) click --repeat 2 --delay 80 1
wait_for_state "show command 3: restored by the double click" restored_to_declared >/dev/null
maximized && fail "show command 3: the double click on the title bar left it maximized"
[ "$(width)" -eq "$declared_width" ] || fail "show command 3: restored $(width) pixels wide"
report "restored: $(width) pixels wide"
close_program

echo "ok: show commands 1, 3 and 7"
