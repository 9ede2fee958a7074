#!/usr/bin/env bash
# Dravomat for 64-bit Windows, cross-built with MinGW-w64 and tested under
# Wine on Xvfb in a German Windows locale:
#   1. Qt for Windows from Debian's source (scripts/build-windows-qt; cached);
#   2. the program, the numeric core's tests (GoogleTest, built from Debian's
#      sources with the same toolchain), the window tests (Qt Test), the
#      resource probe and the MSI, built;
#   3. through ctest under Wine, side by side, each on a desktop and in a
#      prefix of its own (tests/windows/wine_run.sh): those tests, the
#      real-window check on Dravomat.exe (tests/windows/wine_window_check.sh),
#      a failing start-up's box (tests/windows/startup_failure_check.sh) and
#      the MSI installed with msiexec /i, the installed program through the
#      same check, uninstalled with msiexec /x, nothing left
#      (tests/windows/check_msi.sh).
#
# Usage: tests/windows/run_windows_checks.sh [build-dir]    (default build/windows)
# The build lies in build-dir/program, the Wine prefixes in program/wine;
# `ctest --test-dir build-dir` runs its tests again (-L window: the window
# tests, -L real-window: the rounds in real windows).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=$(realpath -m "${1:-build/windows}")
jobs=$(nproc)
toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake
wine=/usr/lib/wine/wine64

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres "$wine" wixl; do
    command -v "$tool" >/dev/null || {
        echo "FAILED: $tool is not installed (scripts/install-deps --tests installs it)"
        exit 1
    }
done
[ -f /usr/src/googletest/CMakeLists.txt ] || {
    echo "FAILED: /usr/src/googletest is missing (package googletest)"
    exit 1
}

start=$SECONDS
qt=$("$root/scripts/build-windows-qt")
echo "Qt for Windows ready in $qt ($((SECONDS - start)) s)"

start=$SECONDS
gtest=$build/googletest
if [ ! -f "$gtest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$gtest/build" -G "Unix Makefiles" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBUILD_GMOCK=OFF \
        -DCMAKE_EXE_LINKER_FLAGS= -DCMAKE_INSTALL_PREFIX="$gtest/install" >/dev/null
    cmake --build "$gtest/build" -j"$jobs" >/dev/null
    cmake --install "$gtest/build" >/dev/null
fi
echo "GoogleTest for Windows ready ($((SECONDS - start)) s)"

start=$SECONDS
program=$build/program
"$root/scripts/configure-windows" "$program" "$qt" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" -DCMAKE_PREFIX_PATH="$qt;$gtest/install" \
    -DDRAVOMAT_TESTS=ON
cmake --build "$program" -j"$jobs"
msi=$("$root/scripts/package-windows" "$program")
echo "built, with $(basename "$msi") ($((SECONDS - start)) s)"

# `ctest --test-dir build-dir` finds the program's tests.
echo 'subdirs("program")' >"$build/CTestTestfile.cmake"

tests/windows/wine_prefix.sh "$program/wine/prefix"

start=$SECONDS
ctest --test-dir "$program" --output-on-failure -j"$jobs"
echo "Windows build: every test and real-window round passed under Wine ($((SECONDS - start)) s)"
