# Compiler settings shared by every target.
#
# Floating point: results must be bit-for-bit the same on every compiler and
# architecture, so no contraction into fused multiply-adds, no fast-math and no
# x87 excess precision.

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-ffp-contract=off -fno-fast-math)
    # WebAssembly's floating point is IEEE 754 binary64 throughout; emscripten
    # calls itself x86 but refuses x86 code generation flags.
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$" AND NOT EMSCRIPTEN)
        add_compile_options(-msse2 -mfpmath=sse)
    endif()
elseif(MSVC)
    add_compile_options(/fp:precise /fp:contract- /utf-8)
endif()

# The browser's build (emscripten). Its default is C++ exceptions off, but the
# program reports its errors as exceptions, so they are on for its code: thrown
# with -fexceptions, caught with -sDISABLE_EXCEPTION_CATCHING=0. Qt for
# WebAssembly passes its own =1 as a link option of its targets, and the last
# setting on the link line wins: the standard libraries come after every link
# option there, so ours goes with them (a thrown error would otherwise end
# nowhere, without a message). Qt itself is built without exceptions.
# The errors record their caller's address (calc/raise_address.h), which
# emscripten can give only with its offset converter.
# DRAVOMAT_WASM_EXCEPTIONS=OFF is only for measuring what they cost: every
# error then ends the program.
if(EMSCRIPTEN)
    option(DRAVOMAT_WASM_EXCEPTIONS "C++ exceptions in the browser's build" ON)
    if(DRAVOMAT_WASM_EXCEPTIONS)
        add_compile_options(-fexceptions)
        add_link_options(-fexceptions)
        string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -sDISABLE_EXCEPTION_CATCHING=0")
    endif()
    add_link_options("SHELL:-s USE_OFFSET_CONVERTER=1")
    # Built and linked for size (the link's wasm-opt and its JavaScript
    # minifier follow the level): a first visit waits for every byte, and
    # the program computes little.
    string(REGEX REPLACE "-O[0-9sz]" "-Oz" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
    string(REGEX REPLACE "-O[0-9sz]" "-Oz" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
endif()

# dravomat_node_program(target): a program of the browser's build that runs
# under node instead (the tests, the table generator): it reaches the
# machine's files directly, as a native program does, may grow its memory,
# and ends with main's exit code.
function(dravomat_node_program target)
    if(EMSCRIPTEN)
        target_link_options(${target} PRIVATE "SHELL:-s NODERAWFS=1" "SHELL:-s EXIT_RUNTIME=1"
                            "SHELL:-s ALLOW_MEMORY_GROWTH=1")
    endif()
endfunction()

if(DRAVOMAT_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# dravomat_warnings(target): the project's warning set, errors when
# DRAVOMAT_WERROR is on (as in CI).
function(dravomat_warnings target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wconversion -Wshadow)
        if(DRAVOMAT_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    elseif(MSVC)
        target_compile_options(${target} PRIVATE /W4)
        if(DRAVOMAT_WERROR)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    endif()
endfunction()
