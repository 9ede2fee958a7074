# Sourced by the scripts that build Qt from Debian's own source of the Qt it
# ships (scripts/build-windows-qt, scripts/build-wasm-qt): the source
# package's version, the cache folder and fetching the source.

# The cache folder shared by the Qt builds.
qt_cache_root() {
    echo "${DRAVOMAT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dravomat}"
}

# The version of Debian's qt6-base, whose host tools (moc, uic, rcc) the
# builds use and whose source they build; fails when it is not installed.
qt_source_version() {
    local version
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
    [ -n "$version" ] || { echo "qt6-base-dev is not installed (scripts/install-deps)" >&2; return 1; }
    echo "$version"
}

# qt_fetch_source VERSION DIR: unpacks that version's source into DIR, once.
# apt-get source needs a deb-src entry (install-deps makes one).
qt_fetch_source() {
    local version=$1 dir=$2
    [ -d "$dir" ] && return 0
    rm -rf "$dir.fetch" && mkdir -p "$dir.fetch"
    (cd "$dir.fetch" && apt-get source --download-only -qq "qt6-base=$version" >&2 &&
        dpkg-source --no-check -x ./*.dsc unpacked >/dev/null)
    mv "$dir.fetch/unpacked" "$dir"
    rm -rf "$dir.fetch"
}
