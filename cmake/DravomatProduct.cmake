# The one place for the product's identity. The version comes from
# project(); everything that shows a name or a version (desktop entry,
# AppStream metainfo, Windows resources, the info window) is generated from
# or tested against these variables.

set(DRAVOMAT_PRODUCT "Dravomat")
set(DRAVOMAT_ORGANISATION "Quindel")
set(DRAVOMAT_VERSION "${PROJECT_VERSION}")
set(DRAVOMAT_VERSION_MAJOR "${PROJECT_VERSION_MAJOR}")
set(DRAVOMAT_VERSION_MINOR "${PROJECT_VERSION_MINOR}")
set(DRAVOMAT_VERSION_PATCH "${PROJECT_VERSION_PATCH}")
set(DRAVOMAT_VERSION_TWEAK "${PROJECT_VERSION_TWEAK}")
set(DRAVOMAT_DESCRIPTION "${PROJECT_DESCRIPTION}")
# The maker's website, opened from the menu and named in the info window.
# A reserved example domain: the maker's real address is not ours to use.
set(DRAVOMAT_WEBSITE "https://www.quindel.example/")
# Reverse-DNS id of the desktop entry and the AppStream component.
set(DRAVOMAT_APP_ID "example.quindel.dravomat")
set(DRAVOMAT_EXECUTABLE "dravomat")
# The class part of the windows' WM_CLASS on X11, named by the desktop entry's
# StartupWMClass so that the desktop ties the windows to the entry.
set(DRAVOMAT_WM_CLASS "${DRAVOMAT_EXECUTABLE}")
# File name recorded in the Windows version block.
set(DRAVOMAT_ORIGINAL_FILENAME
    "${DRAVOMAT_ORGANISATION} - ${DRAVOMAT_PRODUCT} ${DRAVOMAT_VERSION_MAJOR}.${DRAVOMAT_VERSION_MINOR}.exe")
set(DRAVOMAT_RELEASE_DATE "2026-12-01")
# The Windows installer's upgrade code: the same for every version, so that a
# new MSI replaces the installed one.
set(DRAVOMAT_WINDOWS_UPGRADE_CODE "992D99E3-20DA-4E99-A244-799DFCC67D45")

# The info window's version line names the system and word size the build is
# for: "Version 1.0 für Windows 64-Bit", "Version 1.0 für Linux 64-Bit".
if(WIN32)
    set(DRAVOMAT_TARGET_SYSTEM "Windows")
elseif(APPLE)
    set(DRAVOMAT_TARGET_SYSTEM "macOS")
else()
    set(DRAVOMAT_TARGET_SYSTEM "${CMAKE_SYSTEM_NAME}")
endif()
math(EXPR DRAVOMAT_TARGET_BITS "${CMAKE_SIZEOF_VOID_P} * 8")
set(DRAVOMAT_VERSION_LINE
    "Version ${DRAVOMAT_VERSION_MAJOR}.${DRAVOMAT_VERSION_MINOR} für ${DRAVOMAT_TARGET_SYSTEM} ${DRAVOMAT_TARGET_BITS}-Bit")
# In the browser the system is the browser, whatever it runs on; a word size
# would tell its users nothing ("Emscripten 32-Bit" names the compiler).
if(EMSCRIPTEN)
    set(DRAVOMAT_VERSION_LINE
        "Version ${DRAVOMAT_VERSION_MAJOR}.${DRAVOMAT_VERSION_MINOR} für Webbrowser")
endif()

if(NOT DRAVOMAT_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "The version needs four parts for the Windows version block: ${DRAVOMAT_VERSION}")
endif()

# dravomat_product: include "dravomat_version.h" for the values above in C++.
if(NOT TARGET dravomat_product)
    configure_file("${CMAKE_CURRENT_LIST_DIR}/dravomat_version.h.in"
                   "${PROJECT_BINARY_DIR}/generated/dravomat_version.h" @ONLY)
    add_library(dravomat_product INTERFACE)
    target_include_directories(dravomat_product INTERFACE "${PROJECT_BINARY_DIR}/generated")
endif()
