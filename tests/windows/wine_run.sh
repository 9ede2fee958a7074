#!/usr/bin/env bash
# Runs one Windows program under Wine on a desktop of its own (Xvfb, openbox,
# a fresh copy of the prefix, one wine server): the emulator through which
# ctest runs the Windows build's tests. The program writes into a file that
# is shown once it has ended, so that none of the processes Wine starts
# beside it holds ctest's pipe; its exit code is the round's.
#
# Usage: wine_run.sh TEMPLATE [SEARCH-FOLDER...] -- PROGRAM [ARG...]
#   TEMPLATE        the prefix the round's own is copied from (booted if new)
#   SEARCH-FOLDER   folders for WINEPATH (Qt's and MinGW's DLLs)
set -euo pipefail

template=$(realpath -m "$1")
shift
folders=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    folders+=("$1")
    shift
done
[ "${1:-}" = -- ] && [ $# -ge 2 ] || {
    echo "usage: wine_run.sh TEMPLATE [SEARCH-FOLDER...] -- PROGRAM [ARG...]" >&2
    exit 2
}
shift

. "$(dirname "$0")/wine_session.sh"

copy_wine_template "$template"
start_wine_desktop "$wine_prefix" "${folders[@]}"

status=0
"$wine" "$@" </dev/null >"$work/output" 2>&1 || status=$?
stop_wine_desktop
cat "$work/output"
exit "$status"
