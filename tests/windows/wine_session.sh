# Sourced by the Wine rounds; brings tests/xvfb/x_session.sh (fail, the
# display, openbox and the window helpers) with it. A Wine prefix of its own
# on that display, set up as a German Windows desktop with the fonts the
# windows declare. The rounds run openbox: Windows always has its window
# manager, and without one Wine waits two seconds for every window it hides.
#
#   start_wine PREFIX            boots PREFIX (kept between runs) with one wine
#                                server for the whole run; Tahoma is Wine's
#                                own (fonts-wine, copied into the prefix),
#                                Arial and Arial Rounded MT Bold map to
#                                Liberation Sans
#   start_wine_desktop PREFIX [SEARCH-FOLDER...]
#                                Xvfb, openbox, start_wine PREFIX, and WINEPATH
#                                set to the folders (the DLLs of a build tree)
#   stop_wine_desktop            ends the server, openbox and Xvfb again
#   windows_path UNIX-PATH       the path as Windows programs see it
#   wine_search_path DIR...      sets WINEPATH to these folders
#   start_dravomat_exe EXE       starts it; sets program_pid and main
#
# Wine takes its locale from LANG: de_DE.UTF-8 throughout.

. "$(dirname "${BASH_SOURCE[0]}")/../xvfb/x_session.sh"

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

wine_search_path() {
    local folder path=
    for folder in "$@"; do path+="${path:+;}$(windows_path "$folder")"; done
    export WINEPATH=$path
}

stop_wine() { "$wineserver" --kill 2>/dev/null || true; }

start_wine() {
    # No Mono or Gecko prompts; no menu entries written into the home folder.
    export WINEPREFIX=$1 WINEDEBUG=-all LANG=de_DE.UTF-8 \
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    unset LC_ALL LC_NUMERIC LANGUAGE
    mkdir -p "$WINEPREFIX"
    # A server left over from an interrupted run would refuse a second one.
    "$wineserver" --kill 2>/dev/null || true
    "$wineserver" --persistent
    # Runs before x_session's own clean-up: the server goes with the script.
    trap 'stop_wine; cleanup' EXIT
    "$wine" wineboot --init >/dev/null 2>&1 || fail "wineboot failed"
    # Wine draws with the fonts of C:\windows\Fonts: its own Tahoma goes there.
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/" || fail "no Tahoma (package fonts-wine)"
    local key='HKCU\Software\Wine\Fonts\Replacements' face
    for face in "Arial" "Arial Rounded MT Bold"; do
        "$wine" reg add "$key" /v "$face" /t REG_SZ /d "Liberation Sans" /f >/dev/null 2>&1 ||
            fail "could not map $face"
    done
    # The decimal symbol of a German desktop (a window test changes it and
    # sets it back; a test that failed half-way may not have).
    "$wine" reg add 'HKCU\Control Panel\International' /v sDecimal /t REG_SZ /d "," /f \
        >/dev/null 2>&1 || fail "could not set the decimal symbol"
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
    stop_wine
    [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wm_pid= xvfb_pid=
}

start_dravomat_exe() {
    "$wine" "$1" >"$work/program.log" 2>&1 &
    program_pid=$!
    main=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quindel  - Dravomat$' |
        head -n1) || fail "the main window did not appear: $(cat "$work/program.log")"
}
