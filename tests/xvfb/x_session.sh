# Sourced by the real-window scripts: a display of their own under Xvfb and
# Dravomat started on it in a German locale.
#
#   require_tools TOOL...        exit 77 (skipped) when one is missing; in CI, fail
#   start_display WxHxD [ARGS]   Xvfb with extra ARGS; sets DISPLAY
#   start_openbox                openbox on that display, once it manages windows
#   start_dravomat PROGRAM       starts it; sets program_pid and main (window id)
#   choose KEY                   Datei > KEY from the main window's menu, by keyboard
#   expect_exit_zero WHAT        the program ends within 10 s with exit code 0 after WHAT
#   visible TITLE                the ids of the visible windows with exactly this title
#   one_window TITLE             waits for exactly one such window and prints its id
#   copy_field                   the focused field's selection, copied with Ctrl+Insert
#   expect WHAT EXPECTED ACTUAL  fails unless ACTUAL is EXPECTED
#   type_worked_example          from Edit1: 350, 28,5, 1,45, then "Berechnen" by keyboard
#   expect_worked_results [WHEN] from "Berechnen": Edit4 to Edit6 hold 8,14, 11,8, 41,32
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

visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }

one_window() {
    local title=$1 ids=
    for _ in $(seq 50); do
        ids=$(visible "$title")
        [ -n "$ids" ] && break
        sleep 0.1
    done
    [ "$(printf '%s\n' "$ids" | grep -c .)" -eq 1 ] ||
        fail "expected one visible window \"$title\", found: '${ids//$'\n'/ }'"
    printf '%s\n' "$ids"
}

# The sentinel put on the clipboard first tells an empty copy from a real one.
# (The Wayland round reads its own clipboard and defines its own.)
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

type_worked_example() {
    xdotool type --delay 40 '350'
    xdotool key Tab
    xdotool type --delay 40 '28,5'
    xdotool key Tab
    xdotool type --delay 40 '1,45'
    xdotool key Tab # Berechnen
    xdotool key Return
    sleep 0.5
}

expect_worked_results() {
    local when=${1:+ $1}
    xdotool key Tab Tab # Zurücksetzen, Edit4: the whole text selected
    sleep 0.2
    expect "Verbrauch$when" "8,14" "$(copy_field)"
    xdotool key Tab
    expect "Kosten pro 100 km$when" "11,8" "$(copy_field)"
    xdotool key Tab
    expect "Gesamtkosten der Strecke$when" "41,32" "$(copy_field)"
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
