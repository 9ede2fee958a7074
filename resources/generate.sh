#!/bin/sh
# Regenerates the program's pictures from the scripts in artwork/.
# Without an argument it rewrites the files kept in this folder; with one it
# writes below that folder instead (the reproducibility test uses this).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec "${PYTHON:-python3}" -B "$here/artwork/generate.py" "${1:-$here}"
