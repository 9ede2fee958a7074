# Sourced by the scripts that build for the browser (scripts/build-wasm-qt,
# scripts/configure-web, the core's tests under node): Debian's emscripten as
# Qt expects to find it.

# The toolchain's packages and versions, part of the Qt build's cache key.
wasm_toolchain_versions() {
    dpkg-query -W -f='${Package} ${Version}\n' emscripten binaryen clang-14 lld-14 llvm-14 2>/dev/null
}

# Sets EMSDK to a folder shaped like emscripten's own SDK, in the cache: a
# .emscripten that names upstream/emscripten as its root, and there links to
# Debian's emscripten (/usr/share/emscripten) and to its commands (emcc,
# em++, ... in /usr/bin, which the SDK keeps beside its scripts). Qt's
# configure and qt-cmake read both.
# NODE_PATH: emscripten's node modules (acorn) are Debian's; the machine's
# node may be another one that does not look there. EMSDK_PYTHON: Debian's
# commands run Debian's Python, whatever python3 comes first in PATH.
wasm_toolchain_env() {
    local dir root entry
    dir=$(qt_cache_root)/qt-wasm/emsdk
    root=$dir/upstream/emscripten
    if [ ! -f "$dir/.complete" ]; then
        rm -rf "$dir" && mkdir -p "$root"
        for entry in /usr/share/emscripten/* /usr/share/emscripten/.emscripten; do
            ln -s "$entry" "$root/"
        done
        for entry in /usr/bin/em*; do
            [ -e "$root/$(basename "$entry")" ] || ln -s "$entry" "$root/"
        done
        printf "EMSCRIPTEN_ROOT = 'upstream/emscripten'\n" >"$dir/.emscripten"
        touch "$dir/.complete"
    fi
    export EMSDK=$dir
    export EMSDK_PYTHON=/usr/bin/python3
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}
