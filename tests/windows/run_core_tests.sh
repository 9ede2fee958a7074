#!/usr/bin/env bash
# The numeric core and its GoogleTest suite built for 64-bit Windows with
# MinGW-w64 and run under Wine; the program's resource script compiled with
# the MinGW resource compiler on the way.
#
# Usage: tests/windows/run_core_tests.sh [build-dir]    (default build/windows)
# GoogleTest is built from Debian's sources (/usr/src/googletest) with the
# same toolchain. Wine keeps its own prefix inside the build folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=$(realpath -m "${1:-build/windows}")
jobs=$(nproc)
toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake
wine=/usr/lib/wine/wine64

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres "$wine"; do
    command -v "$tool" >/dev/null || {
        echo "FAILED: $tool is not installed (scripts/install-deps installs it)"
        exit 1
    }
done
[ -f /usr/src/googletest/CMakeLists.txt ] || {
    echo "FAILED: /usr/src/googletest is missing (package googletest)"
    exit 1
}

export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# Wine's first start creates the prefix; done here, ctest does not wait on it.
# One wine server stays up for all the tests and is stopped at the end.
start=$SECONDS
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver --persistent
trap '/usr/lib/wine/wineserver --kill 2>/dev/null || true' EXIT
"$wine" wineboot --init >/dev/null 2>&1
echo "wine prefix ready ($((SECONDS - start)) s)"

start=$SECONDS
gtest=$build/googletest
if [ ! -f "$gtest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$gtest/build" -G "Unix Makefiles" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBUILD_GMOCK=OFF \
        -DCMAKE_INSTALL_PREFIX="$gtest/install" >/dev/null
    cmake --build "$gtest/build" -j"$jobs" >/dev/null
    cmake --install "$gtest/build" >/dev/null
fi
echo "GoogleTest for Windows ready ($((SECONDS - start)) s)"

start=$SECONDS
cmake -S . -B "$build/core" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" \
    -DCMAKE_PREFIX_PATH="$gtest/install" -DDRAVOMAT_GUI=OFF -DDRAVOMAT_WERROR=ON >/dev/null
cmake --build "$build/core" -j"$jobs"
echo "built ($((SECONDS - start)) s)"

start=$SECONDS
ctest --test-dir "$build/core" --output-on-failure -j"$jobs"
echo "Windows build of the numeric core: every test passed under Wine ($((SECONDS - start)) s)"
