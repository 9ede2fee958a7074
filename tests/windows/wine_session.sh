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
#   start_wine PREFIX            one wine server for PREFIX, up until the round
#                                ends; its descriptors lead nowhere
#   start_wine_desktop PREFIX [SEARCH-FOLDER...]
#                                Xvfb, openbox, start_wine PREFIX, and WINEPATH
#                                set to the folders (the DLLs of a build tree)
#   stop_wine_desktop            ends the server, openbox and Xvfb again
#   windows_path UNIX-PATH       the path as Windows programs see it
#   wine_search_path DIR...      sets WINEPATH to these folders
#   start_dravomat_exe EXE       starts it; sets program_pid and main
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

stop_wine() {
    if [ -n "${WINEPREFIX:-}" ]; then
        "$wineserver" -k 2>/dev/null || true
        "$wineserver" -w 2>/dev/null || true
    fi
    [ -z "$wine_copy" ] || rm -rf "$wine_copy"
    wine_copy=
}

start_wine() {
    export WINEPREFIX=$1
    # Runs before x_session's own clean-up: the server goes with the round.
    trap 'stop_wine; cleanup' EXIT
    # A server left over from an interrupted run would refuse a second one.
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    "$wineserver" --persistent </dev/null >/dev/null 2>&1 || fail "the wine server did not start"
}

start_wine_desktop() {
    require_tools Xvfb openbox xdotool xclip "$wine"
    start_display 1280x1024x24
    start_openbox
    start_wine "$1"
    shift
    [ $# -eq 0 ] || wine_search_path "$@"
}

stop_wine_desktop() {
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wm_pid= xvfb_pid=
}

start_dravomat_exe() {
    "$wine" "$1" </dev/null >"$work/program.log" 2>&1 &
    program_pid=$!
    main=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quindel  - Dravomat$' |
        head -n1) || fail "the main window did not appear: $(cat "$work/program.log")"
}
