#!/usr/bin/env bash
# The numeric core's GoogleTest suite built for WebAssembly with the browser
# build's toolchain (Debian's emscripten, the same compiler flags) and run
# under node, so that the exact number rules are checked on that build too.
#
#   tests/wasm/run_core_tests.sh BUILD-DIR
#
# GoogleTest is built from Debian's source (/usr/src/googletest) with the same
# toolchain, once per build folder. Without the exhaustive sweeps, which the
# native build runs.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=$1
jobs=$(nproc)
. "$root/scripts/lib/debian-qt-source.sh"
. "$root/scripts/lib/wasm-toolchain.sh"
wasm_toolchain_env
toolchain=$EMSDK/upstream/emscripten/cmake/Modules/Platform/Emscripten.cmake

[ -f /usr/src/googletest/CMakeLists.txt ] || {
    echo "FAILED: /usr/src/googletest is missing (package googletest)"
    exit 1
}

# node 18 and later fetch the .wasm through fetch(), which cannot read a file
# path ("Failed to parse URL"); without fetch, emscripten reads the file.
node=(node)
node --no-experimental-fetch -e '' 2>/dev/null && node+=(--no-experimental-fetch)

start=$SECONDS
gtest=$build/googletest
if [ ! -f "$gtest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
    # With exceptions, as the tests that use it (EXPECT_THROW).
    cmake -S /usr/src/googletest -B "$gtest/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON \
        -DCMAKE_CXX_FLAGS=-fexceptions -DCMAKE_INSTALL_PREFIX="$gtest/install" >/dev/null
    cmake --build "$gtest/build" -j"$jobs" >/dev/null
    cmake --install "$gtest/build" >/dev/null
fi
echo "GoogleTest for WebAssembly ready ($((SECONDS - start)) s)"

start=$SECONDS
core=$build/core
cmake -S . -B "$core" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$(IFS=';'; echo "${node[*]}")" \
    -DCMAKE_PREFIX_PATH="$gtest/install" -DCMAKE_FIND_ROOT_PATH="$gtest/install" \
    -DDRAVOMAT_GUI=OFF -DDRAVOMAT_TESTS=ON -DDRAVOMAT_WERROR=ON >/dev/null
cmake --build "$core" -j"$jobs"
echo "built ($((SECONDS - start)) s)"
ctest --test-dir "$core" --output-on-failure
