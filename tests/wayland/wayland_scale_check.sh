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

# The size of the n-th buffer the program made ("width height").
buffer() {
    grep -o 'wl_shm_pool@[0-9]*\.create_buffer(new id wl_buffer@[0-9]*, [0-9]*, [0-9]*, [0-9]*' \
        "$1" | sed -n "${2}p" | sed -E 's/.*, ([0-9]+), ([0-9]+)$/\1 \2/'
}

# The size of the first buffer after Hilfe got its title.
help_buffer() {
    sed -n '/set_title("Hilfe")/,$p' "$1" |
        grep -o 'wl_shm_pool@[0-9]*\.create_buffer(new id wl_buffer@[0-9]*, [0-9]*, [0-9]*, [0-9]*' |
        head -n1 | sed -E 's/.*, ([0-9]+), ([0-9]+)$/\1 \2/'
}

# Runs the program on an output of scale $1 and opens "Hilfe"; the protocol
# log goes to $work/scale$1.log.
run_at_scale() {
    local scale=$1 socket="dravomat-scale$1" log="$work/scale$1.log" output
    weston --no-config --backend=x11-backend.so --use-pixman --socket="$socket" \
        --width=1200 --height=850 --scale="$scale" --idle-time=0 >"$work/weston$scale.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start: $(tail -n 20 "$work/weston$scale.log")"
    # The output window of this weston (the one before has gone with its process).
    output=$(xdotool search --sync --class Weston | tail -n1)
    xdotool windowfocus --sync "$output"
    LANG=de_DE.UTF-8 WAYLAND_DEBUG=client env -u DISPLAY WAYLAND_DISPLAY="$socket" \
        QT_QPA_PLATFORM=wayland "$program" 2>"$log" &
    program_pid=$!
    for _ in $(seq 400); do
        grep -q 'wl_keyboard@[0-9]*\.enter(' "$log" && break
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(tail -n 20 "$log")"
        sleep 0.025
    done
    # Alt+D, H until Hilfe is shown (a key may come while the window is
    # still taking the keyboard), then until it has drawn.
    for _ in 1 2 3; do
        sleep 0.5
        xdotool key --clearmodifiers alt+d
        sleep 0.5
        xdotool key h
        for _ in $(seq 30); do
            grep -q 'set_title("Hilfe")' "$log" && break 2
            sleep 0.1
        done
        xdotool key Escape
    done
    for _ in $(seq 50); do
        [ -n "$(help_buffer "$log")" ] && break
        sleep 0.1
    done
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    stop_weston
    sleep 0.3
}

run_at_scale 1
run_at_scale 2
grep -q 'set_buffer_scale(2)' "$work/scale2.log" || fail "no buffer of scale 2 on an output of scale 2"

read -r width height <<<"$(buffer "$work/scale1.log" 1)"
[ -n "${width:-}" ] || fail "the main window drew no buffer at scale 1"
expect "main window's buffer at scale 2" "$((2 * width)) $((2 * height))" \
    "$(buffer "$work/scale2.log" 1)"
read -r width height <<<"$(help_buffer "$work/scale1.log")"
[ -n "${width:-}" ] || fail "Hilfe drew no buffer at scale 1"
expect "Hilfe's buffer at scale 2" "$((2 * width)) $((2 * height))" \
    "$(help_buffer "$work/scale2.log")"
geometry() { grep -o 'set_window_geometry([^)]*)' "$1" | head -n1; }
expect "main window's geometry at scale 2" "$(geometry "$work/scale1.log")" \
    "$(geometry "$work/scale2.log")"
