#!/usr/bin/env bash
# A start-up that fails, on Windows under Wine: the box "Anwendungsfehler"
# appears with the error's class, the module with its offset and the message,
# Ctrl+C copies it, OK closes it, and the process ends with exit code 1.
#
# Usage: startup_failure_check.sh TEMPLATE EXE [SEARCH-FOLDER...]
#   TEMPLATE   the prefix this round's own is copied from (booted if new)
set -euo pipefail

template=$(realpath -m "$1") exe=$2
shift 2
. "$(dirname "$0")/wine_session.sh"
copy_wine_template "$template"
start_wine_desktop "$wine_prefix" "$@"

"$wine" "$exe" </dev/null >"$work/program.log" 2>&1 &
program_pid=$!
box=$(one_wine_window Anwendungsfehler) ||
    fail "the start-up failure box did not appear: $(cat "$work/program.log")"
xdotool windowfocus --sync "$box"
wait_active "$box"
copied=$(copy_with ctrl+c | tr -d '\r')
name=$(basename "$exe")
grep -qE "^Exception EConvertError in Modul ${name//./\\.} bei [0-9A-F]{16}\.\$" <<<"$copied" ||
    fail "the box copied '$copied'"
grep -qF "'kaputt' ist kein gültiger Gleitkommawert." <<<"$copied" || fail "no message in '$copied'"
echo "ok: Anwendungsfehler names EConvertError in $name and the message"
xdotool key Return
wait_exit "OK in Anwendungsfehler" 1
echo "ok: exit code 1"
