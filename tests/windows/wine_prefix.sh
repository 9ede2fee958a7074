#!/usr/bin/env bash
# Boots the Wine prefix the rounds copy theirs from, unless it is ready
# (tests/windows/wine_session.sh: prepare_wine_template), so that no round's
# time goes to it; run before the rounds, it also removes the copies of
# rounds that were killed before their end (a ctest time-out).
#
# Usage: wine_prefix.sh TEMPLATE
set -euo pipefail
template=$(realpath -m "$1")
. "$(dirname "$0")/wine_session.sh"
require_tools "$wine"
start=$SECONDS
rm -rf "$(dirname "$template")/runs"
prepare_wine_template "$template"
echo "Wine prefix $template ready ($((SECONDS - start)) s)"
