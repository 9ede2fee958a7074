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

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Repeats a command until it succeeds, for up to 5 s.
eventually() {
    for _ in $(seq 50); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

not() { ! "$@"; }

active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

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

# "width height" of the outer rectangle.
frame_size() {
    local w h left right top bottom
    w=$(xwininfo -id "$1" | sed -n 's/.*Width: *//p')
    h=$(xwininfo -id "$1" | sed -n 's/.*Height: *//p')
    read -r left right top bottom <<<"$(frame_extents "$1")"
    echo "$((w + left + right)) $((h + top + bottom))"
}

# --- the program's own keyboard paths

# Datei > KEY, with the main window active.
menu() {
    xdotool windowactivate --sync "$main"
    sleep 0.3
    xdotool key --clearmodifiers alt+d
    sleep 0.3
    xdotool key "$1"
    sleep 0.5
}

# Edit1 by the mouse (below the menu bar, inside the field), all of it selected
# (Home, Shift+End: the key filter takes Ctrl+A as a typed character).
click_edit1() {
    xdotool windowactivate --sync "$main"
    sleep 0.2
    xdotool mousemove --window "$main" 60 80 click 1
    sleep 0.2
    xdotool key Home shift+End
}

# Types the worked example from Edit1 on and checks the three results.
calculate_worked_example() {
    type_worked_example
    expect_worked_results "$1"
}

# Every window of the program can be brought back: activating the main window
# maps it, and it takes keys.
activate_main() {
    xdotool windowactivate "$main" 2>/dev/null || true
    sleep 0.2
    active_is "$main"
}
# (Owned windows coming back with the main window may take the focus first, as
# newly shown windows do: activating is asked again, as a user would click.)
expect_main_usable() {
    local when=$1
    eventually activate_main || fail "the main window does not become active $when"
    viewable "$main" || fail "the main window cannot be restored $when"
    sleep 0.5
    viewable "$main" || fail "the main window went away again $when"
    click_edit1
    calculate_worked_example "$when"
}

# --- start and focus

eventually active_is "$main" || fail "the main window is not active at start"
sleep 0.3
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
    local key=$1 title=$2 window before after
    menu "$key"
    window=$(one_window "$title")
    eventually active_is "$window" || fail "$title is not active"
    xdotool windowmove --sync "$window" 300 200
    sleep 0.3
    before=$(frame_origin "$window")
    xdotool windowactivate --sync "$window"
    sleep 0.2
    xdotool key --clearmodifiers alt+F4
    eventually not viewable "$window" || fail "Alt+F4 did not close $title"
    kill -0 "$program_pid" || fail "closing $title ended the program"
    eventually active_is "$main" || fail "the main window is not active after closing $title"
    menu "$key"
    window=$(one_window "$title")
    after=$(frame_origin "$window")
    [ "$after" = "$before" ] || fail "$title reopened at $after, closed at $before"
    xdotool key --clearmodifiers alt+F4
    eventually not viewable "$window" || fail "Alt+F4 did not close $title again"
}
close_and_reopen p 'Programm Info'
close_and_reopen h 'Hilfe'
echo "ok: Alt+F4 closes Programm Info and Hilfe; they reopen where they were closed"

menu p
info=$(one_window 'Programm Info')
eventually active_is "$info" || fail "Programm Info is not active"
xdotool windowmove --sync "$info" 40 60
menu h
help=$(one_window 'Hilfe')
eventually active_is "$help" || fail "Hilfe is not active"
xdotool windowmove --sync "$help" 900 60
viewable "$info" || fail "Programm Info went away when Hilfe opened"
echo "ok: Programm Info and Hilfe open together, each active when opened"

# --- minimizing the main window with both owned windows open

info_at=$(frame_origin "$info")
help_at=$(frame_origin "$help")
# As its minimize button does: the click makes it the active window first.
xdotool windowactivate --sync "$main"
sleep 0.3
xdotool windowminimize "$main"
eventually not viewable "$main" || fail "the main window did not minimize"
eventually not viewable "$info" || fail "Programm Info stayed while the main window is minimized"
eventually not viewable "$help" || fail "Hilfe stayed while the main window is minimized"
sleep 0.5
xdotool windowactivate "$main"
eventually viewable "$main" || fail "the main window was not restored"
# Hidden windows come back as new X windows: found by their titles.
info=$(one_window 'Programm Info')
help=$(one_window 'Hilfe')
sleep 0.5
viewable "$main" || fail "the main window went away again after restoring"
viewable "$info" || fail "Programm Info went away again after restoring"
viewable "$help" || fail "Hilfe went away again after restoring"
[ "$(frame_origin "$info")" = "$info_at" ] || fail "Programm Info came back elsewhere"
[ "$(frame_origin "$help")" = "$help_at" ] || fail "Hilfe came back elsewhere"
echo "ok: minimizing the main window hides both owned windows; restoring brings all back in place"
expect_main_usable "after minimize and restore"
echo "ok: the worked example calculates after minimize and restore"

# --- the window manager minimizes an owned window

xdotool windowactivate --sync "$info"
sleep 0.3
xdotool windowminimize "$info"
eventually not viewable "$info" || fail "Programm Info did not minimize"
eventually viewable "$main" || fail "the main window is not shown after Programm Info minimized"
expect_main_usable "after the window manager minimized Programm Info"
# (openbox minimizes the main window with it, and Hilfe with the main window;
# whether Hilfe is back at once depends on the order the window manager's
# changes arrive in, so it is not asked here: the mixed rounds below only need
# it to come back with "Hilfe".)
menu p
info=$(one_window 'Programm Info')
eventually active_is "$info" || fail "Programm Info is not active after showing it again"
echo "ok: minimizing Programm Info leaves the main window usable; Programm Info brings it back"

# --- mixed sequences of minimize, restore and activate on all three windows

# The window a step names, as it is now: a hidden owned window may come back
# as a new X window, and one that is not shown is asked for by its last id.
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
        sleep 0.3
    done
    expect_main_usable "after $name"
}
mixed_round "help, then main minimized, help activated" min:help min:main act:help
mixed_round "main minimized, info activated, main minimized again" \
    min:main act:info min:main act:main
mixed_round "info and help minimized, main minimized and mapped" \
    min:info min:help min:main map:main
mixed_round "main minimized, help mapped, info activated" min:main map:help act:info
menu p
one_window 'Programm Info' >/dev/null
menu h
one_window 'Hilfe' >/dev/null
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
    sleep 0.3
    eventually active_is "$box" || fail "$what lost the activation to the blocked main window"
}

no_box() { [ -z "$(xdotool search --onlyvisible --name "^$box_title\$" 2>/dev/null)" ]; }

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
eventually no_box || fail "Esc did not close the validation dialog"
eventually active_is "$main" || fail "the main window is not active after the dialog"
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
eventually no_box || fail "Enter did not close the error box"
echo "ok: the error box is modal over the main window"

# --- Alt+F4 on the main window, with both owned windows open

menu p
menu h
xdotool windowactivate --sync "$main"
sleep 0.3
xdotool key --clearmodifiers alt+F4
expect_exit_zero "Alt+F4 on the main window"
echo "ok: Alt+F4 on the main window ended the program with exit code 0"
