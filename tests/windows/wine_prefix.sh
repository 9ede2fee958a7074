#!/usr/bin/env bash
# Boots the Wine prefix the rounds copy theirs from, unless it is ready
# (tests/windows/wine_session.sh: prepare_wine_template), so that no round's
# time goes to it.
#
# Usage: wine_prefix.sh TEMPLATE
set -euo pipefail
template=$(realpath -m "$1")
. "$(dirname "$0")/wine_session.sh"
require_tools "$wine"
start=$SECONDS
prepare_wine_template "$template"
echo "Wine prefix $template ready ($((SECONDS - start)) s)"
