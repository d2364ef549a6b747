# Every file written for the user goes through the saving path: the next writer that opens
# its target by itself fails this check, and the check itself is tried on planted writers.
add_test(NAME SourceCheck.EveryWriterGoesThroughTheSavingPath
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_file_writers.sh ${CMAKE_CURRENT_SOURCE_DIR}/..
                 ${CMAKE_CURRENT_SOURCE_DIR}/scripts/file_writers_allowed.txt)
add_test(NAME SourceCheck.TheWriterCheckFindsPlantedWriters
         COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_file_writers.sh
                 -DTREE=${CMAKE_CURRENT_BINARY_DIR}/writer_check_trees
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_writer_check_cases.cmake)
set_tests_properties(SourceCheck.EveryWriterGoesThroughTheSavingPath SourceCheck.TheWriterCheckFindsPlantedWriters
                     PROPERTIES LABELS "source_checks")
