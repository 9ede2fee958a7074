# The Windows build's tests under Wine: each test program runs on a desktop
# and in a prefix of its own (wine_run.sh, the emulator), so that tests run
# side by side and no process Wine starts holds ctest's output. Included by
# tests/ before any test target exists, so that every one gets this emulator.
#
#   DRAVOMAT_WINE_TEMPLATE     the prefix the rounds copy theirs from
#   DRAVOMAT_WINE_DLL_FOLDERS  Qt's and the compiler's runtime DLLs (WINEPATH)
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 emulator_program)
get_filename_component(emulator_name "${emulator_program}" NAME)
if(NOT emulator_name MATCHES "^wine")
    set(DRAVOMAT_WINE_TESTS OFF)
    return()
endif()
set(DRAVOMAT_WINE_TESTS ON)

set(DRAVOMAT_WINE_TEMPLATE "${CMAKE_BINARY_DIR}/wine/prefix")
set(DRAVOMAT_WINE_DLL_FOLDERS "")
if(DRAVOMAT_GUI)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Core)
    list(APPEND DRAVOMAT_WINE_DLL_FOLDERS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
endif()
foreach(dll IN ITEMS libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
        OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    get_filename_component(dll_folder "${dll_path}" DIRECTORY)
    get_filename_component(dll_folder "${dll_folder}" REALPATH)
    list(APPEND DRAVOMAT_WINE_DLL_FOLDERS "${dll_folder}")
endforeach()
list(REMOVE_DUPLICATES DRAVOMAT_WINE_DLL_FOLDERS)

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine_run.sh"
    "${DRAVOMAT_WINE_TEMPLATE}" ${DRAVOMAT_WINE_DLL_FOLDERS} --)
