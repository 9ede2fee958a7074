# The Windows resource script (icon, version block, manifest), generated into
# the build tree. Included by resources/ and by the Windows build of the core,
# which has no Qt. Sets the global properties DRAVOMAT_WINDOWS_RC (the
# script) and DRAVOMAT_WINDOWS_RC_INPUTS (the files it includes).
set(DRAVOMAT_RC_ICON "${CMAKE_CURRENT_LIST_DIR}/dravomat.ico")
set(DRAVOMAT_RC_MANIFEST "${PROJECT_BINARY_DIR}/resources/windows/dravomat.manifest")
set(DRAVOMAT_WINDOWS_RC "${PROJECT_BINARY_DIR}/resources/windows/dravomat.rc")
configure_file("${CMAKE_CURRENT_LIST_DIR}/dravomat.manifest.in" "${DRAVOMAT_RC_MANIFEST}" @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/dravomat.rc.in" "${DRAVOMAT_WINDOWS_RC}" @ONLY)
set_property(GLOBAL PROPERTY DRAVOMAT_WINDOWS_RC "${DRAVOMAT_WINDOWS_RC}")
set_property(GLOBAL PROPERTY DRAVOMAT_WINDOWS_RC_INPUTS "${DRAVOMAT_RC_ICON};${DRAVOMAT_RC_MANIFEST}")
