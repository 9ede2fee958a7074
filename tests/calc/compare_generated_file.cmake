# Runs GENERATOR to write GENERATED and fails unless that file is byte for byte
# the same as COMMITTED. Invoked by ctest with cmake -P. EMULATOR, when not
# empty, is the command line that runs a cross-built GENERATOR.
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(COMMAND ${emulator} "${GENERATOR}" "${GENERATED}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${GENERATED}" "${COMMITTED}"
    RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${COMMITTED} is not the generator's output ${GENERATED}; "
                        "rebuild the target regenerate_power_of_ten_table")
endif()
