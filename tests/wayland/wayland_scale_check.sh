#!/usr/bin/env bash
# The real program as a native Wayland client on an output of scale 2 (weston
# --scale=2 on its X11 backend inside Xvfb): the main window and the help
# window draw buffers of twice the pixels they draw at scale 1, with the
# same device-independent window geometry, as on X11 at 200 %.
#
# Usage: wayland_scale_check.sh <dravomat>
# Exit code 77 (skipped) only when a tool is missing outside CI.
set -euo pipefail

program=$1

. "$(dirname "$0")/../xvfb/x_session.sh"
require_tools Xvfb weston xdotool
compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so' >/dev/null ||
    fail "Qt's Wayland platform plugin is missing (package qt6-wayland)"

weston_pid=
stop_weston() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    weston_pid=
}
trap 'stop_weston; cleanup' EXIT

start_display 2600x1800x24
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# "width height" of the first buffer attached to the surface of the window
# with the title $2, followed through the protocol log $1: the window's
# surface, its xdg_surface and xdg_toplevel, the buffers made (object ids are
# used again once destroyed, so the latest of each id counts). The main window
# may make a buffer of its own after Hilfe got its title, so the order of the
# buffers alone does not tell.
window_buffer() {
    awk -v title="set_title(\"$2\")" '
        match($0, /get_xdg_surface\(new id xdg_surface@[0-9]+, wl_surface@[0-9]+\)/) {
            split(substr($0, RSTART, RLENGTH), ids, /@|,|\)/); surface_of[ids[2]] = ids[4] }
        match($0, /xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@[0-9]+\)/) {
            split(substr($0, RSTART, RLENGTH), ids, /@|\.|\)/); toplevel[ids[4]] = surface_of[ids[2]] }
        match($0, /xdg_toplevel@[0-9]+\.set_title\(/) && index($0, title) {
            split(substr($0, RSTART, RLENGTH), ids, /@|\./); wanted = toplevel[ids[2]] }
        match($0, /create_buffer\(new id wl_buffer@[0-9]+, [0-9]+, [0-9]+, [0-9]+/) {
            split(substr($0, RSTART, RLENGTH), ids, /@|, /); size[ids[2]] = ids[4] " " ids[5] }
        wanted != "" && match($0, /wl_surface@[0-9]+\.attach\(wl_buffer@[0-9]+/) {
            split(substr($0, RSTART, RLENGTH), ids, /@|\.|\(/)
            if (ids[2] == wanted) { print size[ids[5]]; exit } }
    ' "$1"
}

# The protocol log's lines matching $2, once there are more than $3 of them.
log_has() {
    local count
    count=$(grep -c "$2" "$1") || true
    echo "$count lines of $2"
    [ "$count" -gt "${3:-0}" ]
}

# Hilfe's first buffer, once it is attached.
help_drawn() {
    local size
    size=$(window_buffer "$1" Hilfe)
    echo "${size:-no buffer of Hilfe yet}"
    [ -n "$size" ]
}

# Runs the program on an output of scale $1 and opens "Hilfe"; the protocol
# log goes to $work/scale$1.log.
run_at_scale() {
    local scale=$1 socket="dravomat-scale$1" log="$work/scale$1.log" output
    weston --no-config --backend=x11-backend.so --use-pixman --socket="$socket" \
        --width=1200 --height=850 --scale="$scale" --idle-time=0 >"$work/weston$scale.log" 2>&1 &
    weston_pid=$!
    wait_for "weston did not start: $(tail -n 20 "$work/weston$scale.log")" \
        test -S "$XDG_RUNTIME_DIR/$socket"
    # The output window of this weston (the one before has gone with its process).
    output=$(wait_for "weston's output window did not appear" weston_window)
    xdotool windowfocus --sync "$output"
    LANG=de_DE.UTF-8 WAYLAND_DEBUG=client env -u DISPLAY WAYLAND_DISPLAY="$socket" \
        QT_QPA_PLATFORM=wayland "$program" 2>"$log" &
    program_pid=$!
    wait_for "the main window never got the keyboard at scale $scale" \
        log_has "$log" 'wl_keyboard@[0-9]*\.enter(' >/dev/null
    # Alt+D is let go, and H typed, once weston has configured the menu's
    # popup: the popup grabs the seat with the serial of D's key press, and
    # weston refuses the grab, closing the menu at once, when any later key
    # event (Alt let go) came before the grab. (A configure that comes after
    # the refusal is logged as discarded.)
    xdotool keydown alt keydown d
    wait_for "the menu did not open after Alt+D at scale $scale" \
        log_has "$log" '] xdg_popup@[0-9]*\.configure(' >/dev/null
    xdotool keyup d keyup alt
    xdotool key h
    wait_for "Alt+D, H did not show Hilfe at scale $scale" log_has "$log" 'set_title("Hilfe")' >/dev/null
    wait_for "Hilfe did not draw at scale $scale" help_drawn "$log" >/dev/null
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    stop_weston
}

weston_window() { xdotool search --class Weston 2>/dev/null | tail -n1 | grep .; }

run_at_scale 1
run_at_scale 2
grep -q 'set_buffer_scale(2)' "$work/scale2.log" || fail "no buffer of scale 2 on an output of scale 2"

main_title='Quindel  - Dravomat'
read -r width height <<<"$(window_buffer "$work/scale1.log" "$main_title")"
[ -n "${width:-}" ] || fail "the main window drew no buffer at scale 1"
expect "main window's buffer at scale 2" "$((2 * width)) $((2 * height))" \
    "$(window_buffer "$work/scale2.log" "$main_title")"
read -r width height <<<"$(window_buffer "$work/scale1.log" Hilfe)"
[ -n "${width:-}" ] || fail "Hilfe drew no buffer at scale 1"
expect "Hilfe's buffer at scale 2" "$((2 * width)) $((2 * height))" \
    "$(window_buffer "$work/scale2.log" Hilfe)"
geometry() { grep -o 'set_window_geometry([^)]*)' "$1" | head -n1; }
expect "main window's geometry at scale 2" "$(geometry "$work/scale1.log")" \
    "$(geometry "$work/scale2.log")"
