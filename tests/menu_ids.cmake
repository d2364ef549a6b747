# No command id is given twice by mistake: two names of one number fail this check unless the
# shared list gives them together, and the check itself is tried on planted headers. Its
# report ends with the next free number for a new command.
# The interpreter is the one layers.cmake found (these files are included in name order).
add_test(NAME SourceCheck.NoCommandIdIsGivenTwice
         COMMAND ${TARVEX_LAYER_CHECK_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_command_ids.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/../src/gui/command_ids.h
                 ${CMAKE_CURRENT_SOURCE_DIR}/scripts/command_ids_shared.txt)
add_test(NAME SourceCheck.TheCommandIdCheckFindsPlantedDuplicates
         COMMAND ${CMAKE_COMMAND} -DPYTHON=${TARVEX_LAYER_CHECK_PYTHON}
                 -DCHECK=${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_command_ids.py
                 -DTREE=${CMAKE_CURRENT_BINARY_DIR}/command_id_check_trees
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_command_id_check_cases.cmake)
set_tests_properties(SourceCheck.NoCommandIdIsGivenTwice SourceCheck.TheCommandIdCheckFindsPlantedDuplicates
                     PROPERTIES LABELS "source_checks")
