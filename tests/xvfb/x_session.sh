# Sourced by the real-window scripts: a display of their own under Xvfb and
# Dravomat started on it in a German locale.
#
#   require_tools TOOL...        exit 77 (skipped) when one is missing; in CI, fail
#   wait_for WHAT COMMAND...     repeats COMMAND until it succeeds (below)
#   start_display WxHxD [ARGS]   Xvfb with extra ARGS; sets DISPLAY
#   start_openbox                openbox on that display, once it manages windows
#   start_dravomat PROGRAM       starts it; sets program_pid and main (window id)
#   choose KEY                   Datei > KEY from the main window's menu, by keyboard
#   expect_exit_zero WHAT        the program ends with exit code 0 after WHAT
#   visible TITLE                the ids of the visible windows with exactly this title
#   one_window TITLE             waits for exactly one such window and prints its id
#   focus_is WINDOW              whether WINDOW has the keyboard focus (prints the focus)
#   put_on_clipboard TEXT        TEXT on the clipboard, once it is there
#   copy_field [HELD]            the focused field's selection, copied with Ctrl+Insert;
#                                HELD: the text the clipboard holds already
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

# wait_for, the one wait of the real-window checks.
. "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

# The display number Xvfb wrote, once the server answers on it.
display_answers() {
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb ended: $(cat "$work/xvfb.log")"; return 2; }
    [ -s "$work/display" ] || { echo "no display number yet"; return 1; }
    DISPLAY=":$(head -n1 "$work/display")" xprop -root -len 0 _NET_SUPPORTED >/dev/null 2>&1 ||
        { echo "display :$(head -n1 "$work/display") does not answer"; return 1; }
    head -n1 "$work/display"
}

# Xvfb picks a free display number and writes it to fd 3. -noreset: by
# default the server resets whenever its last client has gone, and a client
# connecting meanwhile is refused (the program then reports that it cannot
# open the display): the probes here come and go before the program connects.
start_display() {
    local screen=$1 number
    shift
    Xvfb -displayfd 3 -screen 0 "$screen" -noreset "$@" -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb_pid=$!
    number=$(wait_for "Xvfb did not start" display_answers)
    export DISPLAY=":$number"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_QPA_GENERIC_PLUGINS LC_ALL LC_NUMERIC
}

# openbox with its default configuration and no session manager; ready once
# it has announced itself on the root window (_NET_SUPPORTING_WM_CHECK).
openbox_ready() {
    kill -0 "$wm_pid" 2>/dev/null || { echo "openbox ended: $(cat "$work/openbox.log")"; return 1; }
    xprop -root _NET_SUPPORTING_WM_CHECK 2>&1 | grep 'window id'
}
start_openbox() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wait_for "openbox did not start" openbox_ready >/dev/null
}

# The visible main window's id.
main_window_shown() {
    kill -0 "$program_pid" 2>/dev/null || { echo "the program ended: $(cat "$work/program.log")"; return 1; }
    xdotool search --onlyvisible --name '^Quindel  - Dravomat$' 2>/dev/null | head -n1 | grep .
}
start_dravomat() {
    LANG=de_DE.UTF-8 "$1" 2>"$work/program.log" &
    program_pid=$!
    main=$(wait_for "the main window did not appear" main_window_shown)
}

focus_is() {
    local focus
    focus=$(xdotool getwindowfocus 2>/dev/null) || true
    echo "focus: ${focus:-none}"
    [ "$focus" = "$1" ]
}

# Datei > KEY from the main window's menu. The program takes the keys in the
# order they come, so the menu opened by Alt+D gets KEY; the caller waits for
# what KEY does.
choose() {
    xdotool windowfocus --sync "$main"
    wait_for "the main window did not get the focus for the menu" focus_is "$main" >/dev/null
    xdotool key --clearmodifiers alt+d
    xdotool key "$1"
}

visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }

# Succeeds when exactly one window has the title; prints the ids it finds.
exactly_one() {
    local ids
    ids=$(visible "$1")
    printf '%s\n' "$ids"
    [ "$(printf '%s\n' "$ids" | grep -c .)" -eq 1 ]
}

one_window() {
    wait_for "expected one visible window \"$1\"" exactly_one "$1"
}

# The clipboard, when it holds something other than $1.
clipboard_differs_from() {
    local text
    text=$(xclip -selection clipboard -o 2>/dev/null) || true
    printf '%s' "$text"
    [ "$text" != "$1" ]
}

# The clipboard, when it holds exactly $1.
clipboard_holds() {
    ! clipboard_differs_from "$1"
}

# Puts TEXT on the clipboard and waits until the clipboard holds it: xclip
# takes the selection from a child of its own after it returns, so a copy made
# before that would be overwritten. (Its output goes nowhere: the child lives
# until the selection is taken from it, and would hold a $(...) open.)
put_on_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
    wait_for "xclip did not put '$1' on the clipboard" clipboard_holds "$1" >/dev/null
}

# The sentinel put on the clipboard first tells an empty copy from a real
# one, and the copy from the time before it. (The Wayland round reads its own
# clipboard and defines its own.)
copy_field() {
    local held=${1:-SENTINEL}
    [ $# -gt 0 ] || put_on_clipboard SENTINEL
    xdotool key --clearmodifiers ctrl+Insert
    wait_for "Ctrl+Insert copied nothing" clipboard_differs_from "$held"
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
}

expect_worked_results() {
    local when=${1:+ $1}
    xdotool key Tab Tab # Zurücksetzen, Edit4: the whole text selected
    expect "Verbrauch$when" "8,14" "$(copy_field)"
    xdotool key Tab
    expect "Kosten pro 100 km$when" "11,8" "$(copy_field)"
    xdotool key Tab
    expect "Gesamtkosten der Strecke$when" "41,32" "$(copy_field)"
}

program_ended() {
    ! kill -0 "$program_pid" 2>/dev/null || { echo "the program runs"; return 1; }
}
expect_exit_zero() {
    wait_for "$1 did not end the program" program_ended
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "exit code $status after $1"
}
