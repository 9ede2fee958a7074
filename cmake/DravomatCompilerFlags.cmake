# Compiler settings shared by every target.
#
# Floating point: results must be bit-for-bit the same on every compiler and
# architecture, so no contraction into fused multiply-adds, no fast-math and no
# x87 excess precision.

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-ffp-contract=off -fno-fast-math)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
        add_compile_options(-msse2 -mfpmath=sse)
    endif()
elseif(MSVC)
    add_compile_options(/fp:precise /fp:contract- /utf-8)
endif()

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
