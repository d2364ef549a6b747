# Every number a user types goes through the guarded reader: the next dialog that converts
# its text by itself fails this check, and the check itself is tried on planted reads.
# The interpreter is the one layers.cmake found (these files are included in name order).
if(NOT TARVEX_LAYER_CHECK_PYTHON)
  message(FATAL_ERROR "number_reads.cmake needs the interpreter that layers.cmake finds")
endif()
add_test(NAME SourceCheck.EveryTypedNumberGoesThroughTheGuardedReader
         COMMAND ${TARVEX_LAYER_CHECK_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_dialog_number_reads.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/.. ${CMAKE_CURRENT_SOURCE_DIR}/scripts/dialog_number_reads_allowed.txt)
add_test(NAME SourceCheck.TheNumberReadCheckFindsPlantedReads
         COMMAND ${CMAKE_COMMAND} -DPYTHON=${TARVEX_LAYER_CHECK_PYTHON}
                 -DCHECK=${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_dialog_number_reads.py
                 -DTREE=${CMAKE_CURRENT_BINARY_DIR}/number_read_check_trees
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_number_read_check_cases.cmake)
set_tests_properties(SourceCheck.EveryTypedNumberGoesThroughTheGuardedReader
                     SourceCheck.TheNumberReadCheckFindsPlantedReads PROPERTIES LABELS "source_checks")
