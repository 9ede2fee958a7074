#!/usr/bin/env bash
# The real program under a real window manager (openbox on Xvfb): start and
# focus, the info and help windows opened, closed and reopened in place,
# minimizing and restoring with owned windows open (also minimizing an owned
# window, and mixed sequences), the validation dialog centred by its frame and
# modal, the error box modal, and Alt+F4 ending the program with exit code 0.
#
# Usage: window_manager_check.sh <dravomat>
# Exit code 77 (skipped) only when a tool is missing outside CI.
set -euo pipefail

program=$1

. "$(dirname "$0")/x_session.sh"
require_tools Xvfb openbox xdotool xclip xprop xwininfo
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "FAILED: the locale de_DE.UTF-8 is missing (scripts/install-deps generates it)"
    exit 1
fi

# The boxes' caption: the executable's name up to its first point, all but
# the first character in lower case.
box_title=$(basename "$program")
box_title=${box_title%%.*}
box_rest=${box_title:1}
box_title="${box_title:0:1}${box_rest,,}"

screen_width=1600
screen_height=1200
start_display "${screen_width}x${screen_height}x24"
start_openbox
start_dravomat "$program"
# Owned windows lie in front of the main window: it goes where they will not
# cover it (they are moved to the top edge below).
xdotool windowmove --sync "$main" 100 700

# --- what the window manager and the X server say about a window

# Each prints what it saw, for wait_for's message.
viewable() {
    local state
    state=$(xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Map State: //p') || true
    echo "window $1: ${state:-gone}"
    [ "$state" = IsViewable ]
}

not() { ! "$@"; }

active_is() {
    local active
    active=$(xdotool getactivewindow 2>/dev/null) || true
    echo "active window: ${active:-none}"
    [ "$active" = "$1" ]
}

# Whether the main window is minimized, as the window manager marks it.
minimized() {
    local state
    state=$(xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: *//p') || true
    echo "WM_STATE of $1: ${state:-none}"
    [ "$state" = Iconic ]
}

# left top right bottom of the frame the window manager put around a window
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ','
}

# "x y" of the outer top-left corner (frame included).
frame_origin() {
    local x y left top _
    x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
    read -r left _ top _ <<<"$(frame_extents "$1")"
    echo "$((x - left)) $((y - top))"
}

# Succeeds when the outer top-left corner is at "x y"; prints where it is.
frame_at() {
    local at
    at=$(frame_origin "$1" 2>/dev/null) || true
    echo "$at"
    [ "$at" = "$2" ]
}

# The outer top-left corner once the window manager has done with a move
# (openbox may adjust the place once more after the first report of it): two
# readings a moment apart agree.
frame_settled() {
    local first second
    first=$(frame_origin "$1" 2>/dev/null) || true
    sleep 0.3
    second=$(frame_origin "$1" 2>/dev/null) || true
    echo "$second"
    [ -n "$first" ] && [ "$first" = "$second" ]
}

# "width height" of the outer rectangle.
frame_size() {
    local w h left right top bottom
    w=$(xwininfo -id "$1" | sed -n 's/.*Width: *//p')
    h=$(xwininfo -id "$1" | sed -n 's/.*Height: *//p')
    read -r left right top bottom <<<"$(frame_extents "$1")"
    echo "$((w + left + right)) $((h + top + bottom))"
}

# --- the program's own keyboard paths

# Datei > KEY, with the main window active (the program takes the keys in
# the order they come: the menu Alt+D opens gets KEY).
menu() {
    xdotool windowactivate --sync "$main"
    wait_for "the main window is not active for the menu" active_is "$main" >/dev/null
    xdotool key --clearmodifiers alt+d
    xdotool key "$1"
}

# Datei > KEY opens the window with this title: waits for it, active, and
# prints its id.
open_window() {
    local window
    menu "$1"
    window=$(one_window "$2")
    wait_for "$2 is not active after Alt+D, $1" active_is "$window" >/dev/null
    echo "$window"
}

# Edit1 by the mouse (below the menu bar, inside the field), all of it selected
# (Home, Shift+End: the key filter takes Ctrl+A as a typed character).
click_edit1() {
    xdotool windowactivate --sync "$main"
    wait_for "the main window is not active for the click" active_is "$main" >/dev/null
    xdotool mousemove --window "$main" 60 80 click 1
    xdotool key Home shift+End
}

# Types the worked example from Edit1 on and checks the three results.
calculate_worked_example() {
    type_worked_example
    expect_worked_results "$1"
}

# Every window of the program can be brought back: activating the main window
# maps it, and it takes keys. (Owned windows coming back with the main window
# take the focus once they are mapped, as newly shown windows do: activating
# is asked again while it is not active, as a user would click.)
activate_main() {
    active_is "$main" && return 0
    xdotool windowactivate "$main" 2>/dev/null || true
    active_is "$main"
}
expect_main_usable() {
    local when=$1
    wait_for "the main window does not become active $when" activate_main >/dev/null
    wait_for "the main window cannot be restored $when" viewable "$main" >/dev/null
    click_edit1
    calculate_worked_example "$when"
    # After the round trips of the calculation: it did not go away again.
    viewable "$main" >/dev/null || fail "the main window went away again $when"
}

# --- start and focus

wait_for "the main window is not active at start" active_is "$main" >/dev/null
xdotool type --delay 40 '350'
xdotool key Tab shift+Tab
expect "Edit1 after typing 350 at start" "350" "$(copy_field)"
echo "ok: the main window starts active, Edit1 focused with its 0 selected"

# --- info and help: open, close with Alt+F4, reopen where they were

# Alt+D KEY opens the window with this title; moved, closed with Alt+F4 and
# opened again it comes back where it was. Qt makes a new X window for a
# window shown again after the window manager closed it, so ids are looked
# up afresh.
close_and_reopen() {
    local key=$1 title=$2 window before
    window=$(open_window "$key" "$title")
    xdotool windowmove --sync "$window" 300 200
    # (openbox places the frame by the client's gravity: the place is read,
    # not predicted.)
    before=$(wait_for "$title does not settle after the move" frame_settled "$window")
    xdotool windowactivate --sync "$window"
    wait_for "$title is not active for Alt+F4" active_is "$window" >/dev/null
    xdotool key --clearmodifiers alt+F4
    wait_for "Alt+F4 did not close $title" not viewable "$window" >/dev/null
    kill -0 "$program_pid" || fail "closing $title ended the program"
    wait_for "the main window is not active after closing $title" active_is "$main" >/dev/null
    window=$(open_window "$key" "$title")
    wait_for "$title reopened elsewhere than at $before" frame_at "$window" "$before" >/dev/null
    xdotool key --clearmodifiers alt+F4
    wait_for "Alt+F4 did not close $title again" not viewable "$window" >/dev/null
}
close_and_reopen p 'Programm Info'
close_and_reopen h 'Hilfe'
echo "ok: Alt+F4 closes Programm Info and Hilfe; they reopen where they were closed"

info=$(open_window p 'Programm Info')
xdotool windowmove --sync "$info" 40 60
info_at=$(wait_for "Programm Info does not settle after the move" frame_settled "$info")
help=$(open_window h 'Hilfe')
xdotool windowmove --sync "$help" 900 60
help_at=$(wait_for "Hilfe does not settle after the move" frame_settled "$help")
viewable "$info" >/dev/null || fail "Programm Info went away when Hilfe opened"
echo "ok: Programm Info and Hilfe open together, each active when opened"

# --- minimizing with both owned windows open, on every path

# The window manager is asked to minimize $2 (main, info or help) while $1 is
# the active window, the way $3 asks: "xdotool" (WM_CHANGE_STATE, as its
# minimize command and a task bar's button send it) or "taskbar" (a task bar
# clicking the main window's active button: _NET_ACTIVE_WINDOW first, then
# WM_CHANGE_STATE). Whichever window was asked, openbox minimizes the main
# window with the windows it owns: all three go, the main window stays
# minimized, and restoring it brings both owned windows back in place.
minimize_round() {
    local active=$1 asked=$2 how=$3 what="minimizing $2 with $1 active ($3)"
    xdotool windowactivate --sync "$(window_named "$active")"
    wait_for "$active is not active before $what" active_is "$(window_named "$active")" >/dev/null
    xdotool windowminimize "$(window_named "$asked")"
    wait_for "the main window did not minimize after $what" minimized "$main" >/dev/null
    wait_for "Programm Info stayed after $what" not viewable "$info" >/dev/null
    wait_for "Hilfe stayed after $what" not viewable "$help" >/dev/null
    # Hidden windows come back as new X windows: found by their titles.
    [ -z "$(visible 'Programm Info')$(visible 'Hilfe')" ] ||
        fail "an owned window is shown while the main window is minimized after $what"
    minimized "$main" >/dev/null || fail "the main window was restored by itself after $what"
    xdotool windowactivate "$main"
    wait_for "the main window was not restored after $what" viewable "$main" >/dev/null
    info=$(one_window 'Programm Info')
    help=$(one_window 'Hilfe')
    wait_for "Programm Info came back elsewhere after $what" frame_at "$info" "$info_at" >/dev/null
    wait_for "Hilfe came back elsewhere after $what" frame_at "$help" "$help_at" >/dev/null
    expect_main_usable "after $what"
    viewable "$info" >/dev/null || fail "Programm Info went away again after $what"
    viewable "$help" >/dev/null || fail "Hilfe went away again after $what"
    # Each comes to the front when chosen.
    info=$(open_window p 'Programm Info')
    help=$(open_window h 'Hilfe')
    echo "ok: $what hides both owned windows; restoring brings all back in place"
}

# The window a step names, as it is now: a hidden owned window may come back
# as a new X window, and one that is not shown is asked for by its last id.
# (Sets info or help: call it outside a subshell first where it matters.)
window_named() {
    local title id
    case $1 in
        main) echo "$main"; return ;;
        info) title='Programm Info' ;;
        help) title='Hilfe' ;;
    esac
    id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then
        [ "$1" = info ] && info=$id || help=$id
    fi
    [ "$1" = info ] && echo "$info" || echo "$help"
}

minimize_round main main xdotool
minimize_round help main xdotool
minimize_round info main xdotool
minimize_round info info xdotool
minimize_round help help xdotool

# A task bar sends _NET_ACTIVE_WINDOW for a click on an inactive window's
# button and WM_CHANGE_STATE for one on the active window's; clicked with an
# owned window active, it activates the main window first (xdotool
# windowactivate sends the same _NET_ACTIVE_WINDOW) and minimizes it on the
# second click, or minimizes it at once, as above.
taskbar_round() {
    local what="the task bar's two clicks on the main window with Hilfe active"
    xdotool windowactivate --sync "$help"
    wait_for "Hilfe is not active before $what" active_is "$help" >/dev/null
    xdotool windowactivate "$main"
    wait_for "the main window is not active after the first click of $what" \
        active_is "$main" >/dev/null
    xdotool windowminimize "$main"
    wait_for "the main window did not minimize after $what" minimized "$main" >/dev/null
    wait_for "Hilfe stayed after $what" not viewable "$help" >/dev/null
    wait_for "Programm Info stayed after $what" not viewable "$info" >/dev/null
    # The task bar's click on the minimized main window's button.
    xdotool windowactivate "$main"
    info=$(one_window 'Programm Info')
    help=$(one_window 'Hilfe')
    expect_main_usable "after $what"
    echo "ok: $what hides both owned windows; its click on the button brings all back"
}
taskbar_round

# --- mixed sequences of minimize, restore and activate on all three windows

# Each step is sent once the window manager has done the one before (it
# marks the window minimized, or active or mapped, as far as it does so for a
# hidden owned window).
step_done() {
    case $1 in
        min:main) minimized "$main" ;;
        min:*) not viewable "$2" ;;
        act:main | map:main) viewable "$main" ;;
        *) echo "an owned window's activation or map: nothing to wait for" ;;
    esac
}
mixed_round() {
    local name=$1
    shift
    local step window
    for step in "$@"; do
        window=$(window_named "${step#*:}")
        case $step in
            min:*) xdotool windowminimize "$window" 2>/dev/null || true ;;
            act:*) xdotool windowactivate "$window" 2>/dev/null || true ;;
            map:*) xdotool windowmap "$window" 2>/dev/null || true ;;
        esac
        wait_for "step $step of $name was not done" step_done "$step" "$window" >/dev/null
    done
    # Restoring the main window brings back both owned windows, in place; the
    # program is done with the restore once they are shown.
    xdotool windowactivate "$main"
    wait_for "the main window was not restored after $name" viewable "$main" >/dev/null
    info=$(one_window 'Programm Info')
    help=$(one_window 'Hilfe')
    wait_for "Programm Info came back elsewhere after $name" frame_at "$info" "$info_at" >/dev/null
    wait_for "Hilfe came back elsewhere after $name" frame_at "$help" "$help_at" >/dev/null
    expect_main_usable "after $name"
    # Both owned windows come back with the main window or when chosen.
    info=$(open_window p 'Programm Info')
    help=$(open_window h 'Hilfe')
}
mixed_round "help, then main minimized, help activated" min:help min:main act:help
mixed_round "main minimized, info activated, main minimized again" \
    min:main act:info min:main act:main
mixed_round "info and help minimized, main minimized and mapped" \
    min:info min:help min:main map:main
mixed_round "main minimized, help mapped, info activated" min:main map:help act:info
echo "ok: mixed minimize, restore and activate sequences leave the program restorable and usable"

# --- the validation dialog: centred by its frame, modal over the main window

# Modal: the owner is the main window, the state says so, and keys typed at
# the main window change nothing while the box is open.
expect_modal_over_main() {
    local box=$1 what=$2 owner
    owner=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$owner" ] && [ $((owner)) -eq $((main)) ] || fail "$what is not owned by the main window"
    xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "$what is not modal"
    xdotool mousemove --window "$main" 60 80 click 1
    xdotool type --window "$main" --delay 40 '9'
    # (That the 9 changed nothing is read from Edit1 once the box is closed.)
    wait_for "$what lost the activation to the blocked main window" active_is "$box" >/dev/null
}

no_box() {
    local ids
    ids=$(xdotool search --onlyvisible --name "^$box_title\$" 2>/dev/null) || true
    echo "boxes: ${ids:-none}"
    [ -z "$ids" ]
}

click_edit1
xdotool type --delay 40 '0'
xdotool key Tab Tab Tab Return   # Berechnen with 0 kilometres
box=$(one_window "$box_title")
read -r box_width box_height <<<"$(frame_size "$box")"
read -r box_left box_top <<<"$(frame_origin "$box")"
read -r _ _ frame_top _ <<<"$(frame_extents "$box")"
[ "$frame_top" -gt 0 ] || fail "the window manager reports no frame for the dialog"
# openbox keeps no panel, so the work area is the screen.
expected_left=$(((screen_width - box_width) / 2))
expected_top=$(((screen_height - box_height) / 2))
[ "$box_left $box_top" = "$expected_left $expected_top" ] ||
    fail "validation dialog frame at $box_left,$box_top, centred would be $expected_left,$expected_top"
echo "ok: the validation dialog's frame is centred ($box_left,$box_top, frame ${box_width}x$box_height)"
expect_modal_over_main "$box" "the validation dialog"
xdotool key Escape
wait_for "Esc did not close the validation dialog" no_box >/dev/null
wait_for "the main window is not active after the dialog" active_is "$main" >/dev/null
click_edit1
expect "Edit1 after the blocked typing" "0" "$(copy_field)"
echo "ok: the validation dialog is modal over the main window"

# --- the error box: modal over the main window

click_edit1
xdotool type --delay 40 ','
xdotool key Tab
xdotool type --delay 40 '5'
xdotool key Tab Tab Return   # Berechnen with "," kilometres
box=$(one_window "$box_title")
expect_modal_over_main "$box" "the error box"
xdotool key Return
wait_for "Enter did not close the error box" no_box >/dev/null
echo "ok: the error box is modal over the main window"

# --- Alt+F4 on the main window, with both owned windows open

open_window p 'Programm Info' >/dev/null
open_window h 'Hilfe' >/dev/null
xdotool windowactivate --sync "$main"
wait_for "the main window is not active for Alt+F4" active_is "$main" >/dev/null
xdotool key --clearmodifiers alt+F4
expect_exit_zero "Alt+F4 on the main window"
echo "ok: Alt+F4 on the main window ended the program with exit code 0"
