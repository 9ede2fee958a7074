#!/usr/bin/env bash
# Dravomat for 64-bit Windows, cross-built with MinGW-w64 and tested under
# Wine on Xvfb in a German Windows locale:
#   1. Qt for Windows from Debian's source (scripts/build-windows-qt; cached);
#   2. the program, the numeric core's tests (GoogleTest, built from Debian's
#      sources with the same toolchain), the window tests (Qt Test) and the
#      resource probe, built and run through ctest under Wine;
#   3. the real-window check on Dravomat.exe (tests/windows/wine_window_check.sh)
#      and a failing start-up's box (tests/windows/startup_failure_check.sh);
#   4. the MSI: built, installed with msiexec /i, the installed program
#      through the same check, uninstalled with msiexec /x, nothing left
#      (tests/windows/check_msi.sh).
#
# Usage: tests/windows/run_windows_checks.sh [build-dir]    (default build/windows)
# Wine keeps its prefixes inside the build folder.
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
echo "built ($((SECONDS - start)) s)"

# The DLLs of the build tree: Qt's and the compiler's runtime.
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
dll_folders=("$qt/bin" "$runtime" /usr/x86_64-w64-mingw32/lib)

start=$SECONDS
bash -c '
    set -euo pipefail
    . tests/windows/wine_session.sh
    prefix=$1 program=$2
    shift 2
    start_wine_desktop "$prefix" "$@"
    ctest --test-dir "$program" --output-on-failure
' windows-tests "$build/wineprefix" "$program" "${dll_folders[@]}"
echo "Windows build: every test passed under Wine ($((SECONDS - start)) s)"

start=$SECONDS
exe=$(find "$program/ui" -maxdepth 1 -name 'Dravomat.exe' | head -n1)
tests/windows/wine_window_check.sh "$build/wineprefix" "$exe" "${dll_folders[@]}" \
    -- "$build/main_window_wine.png"
tests/windows/startup_failure_check.sh "$build/wineprefix" \
    "$program/tests/ui/startup_failure_app.exe" "${dll_folders[@]}"
echo "Dravomat.exe under Wine: real-window checks passed ($((SECONDS - start)) s)"

# Started as shortcuts set to "Normal window", "Maximized" and "Minimized" start it.
start=$SECONDS
tests/windows/show_command_check.sh "$build/wineprefix" "$exe" "${dll_folders[@]}"
echo "Dravomat.exe under Wine: started normal, maximized and minimized ($((SECONDS - start)) s)"

start=$SECONDS
msi=$("$root/scripts/package-windows" "$program")
tests/windows/check_msi.sh "$build/wineprefix-msi" "$msi"
echo "MSI $(basename "$msi"): installed, run and uninstalled ($((SECONDS - start)) s)"
