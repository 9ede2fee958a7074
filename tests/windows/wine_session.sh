# Sourced by the Wine rounds; brings tests/xvfb/x_session.sh (fail, the
# display, openbox and the window helpers) with it. Every round runs on a
# display of its own in a Wine prefix of its own, with one wine server for the
# whole round, so that rounds run side by side and none sees another's
# windows or registry. The rounds run openbox: Windows always has its window
# manager, and without one Wine waits two seconds for every window it hides.
#
#   prepare_wine_template TEMPLATE
#                                boots TEMPLATE once as a German Windows
#                                desktop (Wine's own Tahoma from fonts-wine in
#                                C:\windows\Fonts, Arial and Arial Rounded MT
#                                Bold mapped to Liberation Sans, the decimal
#                                comma); booted again when Wine or this set-up
#                                changes
#   copy_wine_template TEMPLATE  a fresh prefix made from TEMPLATE (prepared
#                                if needed) for this round; sets wine_prefix,
#                                and the round's end removes it
#   start_wine PREFIX            one wine server for PREFIX for the round; its
#                                descriptors lead nowhere
#   start_wine_desktop PREFIX [SEARCH-FOLDER...]
#                                Xvfb, openbox, start_wine PREFIX, and WINEPATH
#                                set to the folders (the DLLs of a build tree)
#   stop_wine_desktop            ends the server, openbox and Xvfb (the copy
#                                of the prefix stays until the round ends)
#   windows_path UNIX-PATH       the path as Windows programs see it
#   wine_search_path DIR...      sets WINEPATH to these folders
#   start_dravomat_exe EXE       starts it; sets program_pid and main
#
# The rounds wait for states, never for time alone:
#   wait_for_state WHAT PROBE [ARG...]
#                                runs PROBE until it succeeds and prints what
#                                it saw; after $wine_state_seconds (60) fails
#                                with WHAT and what PROBE last saw
#   one_wine_window TITLE        waits for exactly one visible window TITLE
#                                and prints its id
#   no_wine_window TITLE         waits until no window TITLE is visible
#   wait_active WINDOW           waits until WINDOW has the keyboard focus
#   offer_clipboard TEXT         puts TEXT on the (Windows) clipboard
#   copy_with KEY                presses KEY (Ctrl+C, Ctrl+Insert) and prints
#                                what it put on the clipboard; copy_field,
#                                x_session's, is copy_with ctrl+Insert here
#   wait_exit WHAT STATUS        the program ends with exit code STATUS
#                                after WHAT
#
# Whatever a Windows program starts (the desktop's explorer.exe, services.exe,
# winedevice.exe, ...) inherits its standard handles and lives on until the
# server lets it go, so every Windows program here writes into a file, never
# into the round's own output: a pipe held by them keeps ctest waiting.
#
# Wine takes its locale from LANG: de_DE.UTF-8 throughout.

. "$(dirname "${BASH_SOURCE[0]}")/../xvfb/x_session.sh"

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
wine_prefix=
wine_copy=

export WINEDEBUG=-all LANG=de_DE.UTF-8
# No Mono or Gecko prompts; no menu entries written into the home folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset LC_ALL LC_NUMERIC LANGUAGE

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

wine_search_path() {
    local folder path=
    for folder in "$@"; do path+="${path:+;}$(windows_path "$folder")"; done
    export WINEPATH=$path
}

# The set-up of a new prefix; run by prepare_wine_template alone.
set_up_wine_prefix() {
    # The server this starts goes when the last program ends, and saves the
    # registry then (a killed one would not).
    "$wine" wineboot --init </dev/null >/dev/null 2>&1 || fail "wineboot failed"
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/" || fail "no Tahoma (package fonts-wine)"
    local key='HKCU\Software\Wine\Fonts\Replacements' face
    for face in "Arial" "Arial Rounded MT Bold"; do
        "$wine" reg add "$key" /v "$face" /t REG_SZ /d "Liberation Sans" /f \
            </dev/null >/dev/null 2>&1 || fail "could not map $face"
    done
    "$wine" reg add 'HKCU\Control Panel\International' /v sDecimal /t REG_SZ /d "," /f \
        </dev/null >/dev/null 2>&1 || fail "could not set the decimal symbol"
    "$wineserver" -w
}

prepare_wine_template() {
    local template=$1 stamp
    stamp=$("$wine" --version; declare -f set_up_wine_prefix; sha256sum /usr/share/wine/fonts/tahoma*.ttf)
    mkdir -p "$(dirname "$template")"
    (
        # One round boots it; those beside it wait for that.
        flock 9
        [ "$(cat "$template.stamp" 2>/dev/null)" = "$stamp" ] && exit 0
        rm -rf "$template" "$template.stamp"
        mkdir -p "$template"
        WINEPREFIX=$template set_up_wine_prefix
        printf '%s\n' "$stamp" >"$template.stamp"
    ) 9>"$template.lock" || fail "could not prepare the Wine prefix $template"
}

# Wine only reads the libraries of system32 and winsxs (nearly all of a
# prefix's 700 MB): the copy links them. It writes the registry and the rest
# in place, so those are copied.
copy_wine_template() {
    local template=$1 runs
    prepare_wine_template "$template"
    runs=$(dirname "$template")/runs
    mkdir -p "$runs"
    wine_copy=$(mktemp -d "$runs/round.XXXXXX")
    wine_prefix=$wine_copy/prefix
    (
        flock -s 9
        cp -al "$template" "$wine_prefix"
        cd "$wine_prefix"
        find . -type f ! -path './drive_c/windows/system32/*' \
            ! -path './drive_c/windows/winsxs/*' -print0 |
            while IFS= read -r -d '' file; do
                cp -p --remove-destination "$template/$file" "$file"
            done
    ) 9>"$template.lock" || fail "could not copy the Wine prefix $template"
}

# Ends this round's server, never one it did not start.
wine_server=
stop_wine_server() {
    if [ -n "$wine_server" ]; then
        "$wineserver" -k 2>/dev/null || true
        "$wineserver" -w 2>/dev/null || true
    fi
    wine_server=
}
# Before x_session's own clean-up: the server and the copy of the prefix go
# with the round.
trap 'stop_wine_server; [ -z "$wine_copy" ] || rm -rf "$wine_copy"; cleanup' EXIT

start_wine() {
    export WINEPREFIX=$1
    # A server left over from an interrupted run would refuse a second one.
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    wine_server=yes
    # It lingers 30 s after its last program (the round's programs follow each
    # other closely): a round ctest kills at its time-out leaves none behind.
    "$wineserver" -p30 </dev/null >/dev/null 2>&1 || fail "the wine server did not start"
}

start_wine_desktop() {
    require_tools Xvfb openbox xdotool "$wine"
    # Without -noreset the server resets when its last client leaves: when
    # start_openbox's first look (xprop) comes before openbox, openbox's
    # connection meets the reset and fails (3 of 200 starts, 8 side by side).
    start_display 1280x1024x24 -noreset
    start_openbox
    start_wine "$1"
    shift
    [ $# -eq 0 ] || wine_search_path "$@"
}

stop_wine_desktop() {
    stop_wine_server
    [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wm_pid= xvfb_pid=
}

start_dravomat_exe() {
    "$wine" "$1" </dev/null >"$work/program.log" 2>&1 &
    program_pid=$!
    main=$(one_wine_window 'Quindel  - Dravomat') ||
        fail "the main window did not appear: $(cat "$work/program.log")"
}

# Generous: a loaded machine (two cores, busy loops beside the tests) takes
# seconds where an idle one takes a tenth.
wine_state_seconds=60

wait_for_state() {
    local what=$1 seen status end=$((SECONDS + wine_state_seconds))
    shift
    while :; do
        status=0
        seen=$("$@" 2>&1) || status=$?
        if [ "$status" -eq 0 ]; then
            printf '%s\n' "$seen"
            return 0
        fi
        if [ "$SECONDS" -ge "$end" ]; then
            fail "$what: not so after $wine_state_seconds s; last saw '${seen//$'\n'/ }'$(save_screen)"
        fi
        sleep 0.1
    done
}

# The screen when a wait failed, into the folder DRAVOMAT_WINE_SCREENS (ctest
# sets it) if ImageMagick's import is there; prints where it went.
save_screen() {
    [ -n "${DRAVOMAT_WINE_SCREENS:-}" ] && command -v import >/dev/null || return 0
    local file
    mkdir -p "$DRAVOMAT_WINE_SCREENS"
    file=$DRAVOMAT_WINE_SCREENS/$(basename "$0" .sh)-$(date +%H%M%S)-$$.png
    import -window root "$file" 2>/dev/null && printf '; the screen then: %s' "$file"
}

# Probes for wait_for_state: each prints what it saw.
visible_count_is() {
    local ids
    ids=$(visible "$1")
    printf '%s' "${ids//$'\n'/ }"
    [ "$(printf '%s\n' "$ids" | grep -c .)" -eq "$2" ]
}
# Active for the window manager and holding the X input focus: openbox names
# the active window a moment before the window has the focus, and keys sent
# in that moment are lost.
active_window_is() {
    local active focus
    active=$(xdotool getactivewindow 2>/dev/null || true)
    focus=$(xdotool getwindowfocus -f 2>/dev/null || true)
    printf 'active window %s, focus in %s' "${active:-none}" "${focus:-none}"
    [ "$active" = "$1" ] && [ "$focus" = "$1" ]
}
clipboard_sequence_is_not() {
    local number
    number=$(windows_clipboard sequence) || number='(unread)'
    printf 'clipboard change %s' "$number"
    [ "$number" != "$1" ]
}
# Each probe decides on what it prints, read once: the file may appear
# between two looks.
file_has_text() {
    local text
    text=$(cat "$1" 2>/dev/null) || {
        printf 'no file %s' "$1"
        return 1
    }
    printf '%s' "$text"
    [ -n "$text" ]
}
# A process that has ended but is not yet reaped counts as ended.
process_ended() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null || true)
    case "$state" in
        '' | Z*)
            printf 'ended'
            return 0
            ;;
    esac
    printf 'process %s still running' "$1"
    return 1
}

one_wine_window() {
    wait_for_state "one visible window \"$1\"" visible_count_is "$1" 1
}

no_wine_window() {
    wait_for_state "no visible window \"$1\"" visible_count_is "$1" 0 >/dev/null
}

wait_active() {
    wait_for_state "window $1 active" active_window_is "$1" >/dev/null
}

# The Windows clipboard, read and set on the Windows side
# (tests/windows/clipboard_tool.cpp, DRAVOMAT_CLIPBOARD_TOOL): Wine's bridge
# to the X clipboard takes a change there over a moment later, and a copy the
# program makes in that moment is lost to it. Its output goes through a file,
# as every Windows program's here.
windows_clipboard() {
    [ -n "${DRAVOMAT_CLIPBOARD_TOOL:-}" ] ||
        fail "DRAVOMAT_CLIPBOARD_TOOL names no clipboard_tool.exe (ctest sets it)"
    local status=0
    "$wine" "$DRAVOMAT_CLIPBOARD_TOOL" "$@" </dev/null >"$work/clipboard" 2>&1 || status=$?
    cat "$work/clipboard"
    [ "$status" -eq 0 ] || printf '(clipboard_tool %s: exit code %s)' "$1" "$status"
    return "$status"
}

offer_clipboard() {
    wait_for_state "the clipboard set to '$1'" windows_clipboard set "$1" >/dev/null
}

# What KEY (Ctrl+C, Ctrl+Insert) copies: the clipboard's contents once they
# have changed after KEY, so a copy of the text already there is seen too and
# a copy that never came fails; the keys sent before KEY are handled by then.
copy_with() {
    local before
    # Called inside $(...), where a failure does not end the round by itself.
    before=$(wait_for_state "the clipboard's change count" windows_clipboard sequence) || exit 1
    xdotool key --clearmodifiers "$1"
    wait_for_state "a copy by $1" clipboard_sequence_is_not "$before" >/dev/null || exit 1
    wait_for_state "the text copied by $1" windows_clipboard get
}

# x_session's own, with its copy waited for.
copy_field() { copy_with ctrl+Insert; }

wait_exit() {
    local what=$1 expected=$2 status=0
    wait_for_state "the program ended after $what" process_ended "$program_pid" >/dev/null
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq "$expected" ] || fail "exit code $status after $what, not $expected"
}
