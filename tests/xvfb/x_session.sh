# Sourced by the real-window scripts: a display of their own under Xvfb and
# Dravomat started on it in a German locale.
#
#   require_tools TOOL...        exit 77 (skipped) when one is missing; in CI, fail
#   start_display WxHxD [ARGS]   Xvfb with extra ARGS; sets DISPLAY
#   start_openbox                openbox on that display, once it manages windows
#   start_dravomat PROGRAM       starts it; sets program_pid and main (window id)
#   choose KEY                   Datei > KEY from the main window's menu, by keyboard
#   expect_exit_zero WHAT        the program ends within 10 s with exit code 0 after WHAT
#
# Provides $work (removed on exit) and fail MESSAGE.

work=$(mktemp -d)
xvfb_pid=
wm_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# On stderr as well, so that a failure inside $(...) is seen.
fail() {
    echo "FAILED: $*" | tee /dev/stderr
    exit 1
}

require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIPPED: $tool is not installed (scripts/install-deps --tests installs it)"
            # In CI a missing tool is a broken set-up, not a reason to skip.
            [ "${CI:-}" = true ] && exit 1
            exit 77
        fi
    done
}

# Xvfb picks a free display number and writes it to fd 3.
start_display() {
    local screen=$1
    shift
    Xvfb -displayfd 3 -screen 0 "$screen" "$@" -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_QPA_GENERIC_PLUGINS LC_ALL LC_NUMERIC
}

# openbox with its default configuration and no session manager; ready once
# it has announced itself on the root window (_NET_SUPPORTING_WM_CHECK).
start_openbox() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "openbox did not start: $(cat "$work/openbox.log")"
}

start_dravomat() {
    LANG=de_DE.UTF-8 "$1" 2>"$work/program.log" &
    program_pid=$!
    main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quindel  - Dravomat$' |
        head -n1) || fail "the main window did not appear: $(cat "$work/program.log")"
}

choose() {
    xdotool windowfocus --sync "$main"
    sleep 0.3
    xdotool key --clearmodifiers alt+d
    sleep 0.3
    xdotool key "$1"
    sleep 0.5
}

expect_exit_zero() {
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "$1 did not end the program"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "exit code $status after $1"
}
