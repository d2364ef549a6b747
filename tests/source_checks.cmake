# The source checks: each reads the sources only, so `./dev test` runs them (label
# "source_checks") before it builds anything. Every check is registered twice: once on the
# project's own tree, and once on made-up trees with planted faults, which proves the check
# still finds what it is there to find.

# The system's interpreter first: a version manager's shim on PATH costs seconds a start.
find_program(TARVEX_CHECK_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TARVEX_CHECK_PYTHON)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(TARVEX_CHECK_PYTHON ${Python3_EXECUTABLE})
endif()

set(tests_dir ${CMAKE_CURRENT_SOURCE_DIR})
set(scripts ${tests_dir}/scripts)

# tarvex_source_check(<check on the tree> <check on planted faults> <script> <planted cases>
#                     <argument>...): the script runs on the tree with the arguments, and the
# cases file (a cmake script) runs it on trees it makes under the build folder.
function(tarvex_source_check tree_test planted_test script cases)
  if(script MATCHES "\\.py$")
    set(run ${TARVEX_CHECK_PYTHON} ${script})
  else()
    set(run bash ${script})
  endif()
  get_filename_component(cases_name ${cases} NAME_WE)
  add_test(NAME SourceCheck.${tree_test} COMMAND ${run} ${ARGN})
  add_test(NAME SourceCheck.${planted_test}
           COMMAND ${CMAKE_COMMAND} -DPYTHON=${TARVEX_CHECK_PYTHON} -DCHECK=${script}
                   -DTREE=${CMAKE_CURRENT_BINARY_DIR}/${cases_name}_trees -P ${cases})
  set_tests_properties(SourceCheck.${tree_test} SourceCheck.${planted_test}
                       PROPERTIES LABELS "source_checks")
endfunction()

# The folders of src/ are layers (src/LAYERS): an include against them fails, naming the file
# and line.
tarvex_source_check(FoldersKeepToTheirLayers TheLayerCheckFindsPlantedIncludes
  ${scripts}/check_layers.py ${scripts}/run_layer_check_cases.cmake
  ${tests_dir}/.. ${scripts}/layers_known.txt)

# Every file written for the user goes through the saving path: the next writer that opens,
# renames or removes its target by itself fails.
tarvex_source_check(EveryWriterGoesThroughTheSavingPath TheWriterCheckFindsPlantedWriters
  ${scripts}/check_file_writers.sh ${scripts}/run_writer_check_cases.cmake
  ${tests_dir}/.. ${scripts}/file_writers_allowed.txt)

# Every writer has a row in the saving table (tests/saving/), which runs it over a cancel, an
# input that yields nothing, a failing input and two outputs on one file: the next file that
# makes a saving object without a row fails.
file(GLOB saving_table_files CONFIGURE_DEPENDS ${tests_dir}/saving/*.cpp)
tarvex_source_check(EveryWriterHasARowInTheSavingTable TheSavingTableCheckFindsPlantedWriters
  ${scripts}/check_saving_table.py ${scripts}/run_saving_table_check_cases.cmake
  ${tests_dir}/.. ${scripts}/saving_objects.txt ${scripts}/saving_table_pending.txt
  ${saving_table_files})

# Every number a user types goes through the guarded reader: the next dialog that converts its
# text by itself fails.
tarvex_source_check(EveryTypedNumberGoesThroughTheGuardedReader TheNumberReadCheckFindsPlantedReads
  ${scripts}/check_dialog_number_reads.py ${scripts}/run_number_read_check_cases.cmake
  ${tests_dir}/.. ${scripts}/dialog_number_reads_allowed.txt)

# No reader passes over a record in silence: in every loop of src/ that reads lines or
# records, a continue, break or return that leaves one out notes it in RefusedLines, or says
# why what it passes over is no record. The drops not mended yet are listed, and only shrink.
tarvex_source_check(NoReaderDropsARecordInSilence TheSilentDropCheckFindsPlantedDrops
  ${scripts}/check_silent_drops.py ${scripts}/run_silent_drop_check_cases.cmake
  ${tests_dir}/.. ${scripts}/silent_drops_pending.txt)

# Dates and clock times are checked by the calendar (CivilDateFault, ClockTimeFault), which
# knows the months' lengths: the next reader that tests a day against 31 or a second against 60
# by hand fails.
tarvex_source_check(NoSourceTestsACalendarFieldByHand TheCalendarCheckFindsPlantedRangeTests
  ${scripts}/check_calendar_checks.py ${scripts}/run_calendar_check_cases.cmake
  ${tests_dir}/..)

# No command id is given twice by mistake: two names of one number fail unless the shared list
# gives them together. The report ends with the next free number for a new command.
tarvex_source_check(NoCommandIdIsGivenTwice TheCommandIdCheckFindsPlantedDuplicates
  ${scripts}/check_command_ids.py ${scripts}/run_command_id_check_cases.cmake
  ${tests_dir}/../src/gui/command_ids.h ${scripts}/command_ids_shared.txt)

# Every path docs/architecture.md and README.md name exists: a move or a rename that leaves
# the docs behind fails.
tarvex_source_check(EveryPathTheDocsNameExists TheDocPathCheckFindsPlantedPaths
  ${scripts}/check_doc_paths.py ${scripts}/run_doc_path_check_cases.cmake
  ${tests_dir}/.. ${tests_dir}/../docs/architecture.md ${tests_dir}/../README.md)

# Every C++ source keeps the project's format (.clang-format), so a change never carries
# reformatting of lines it did not touch; `./dev format` puts the files into it. Another
# clang-format version than the project's skips the check (exit 77) rather than failing it.
tarvex_source_check(EverySourceKeepsTheProjectFormat TheFormatCheckFindsPlantedFiles
  ${scripts}/check_format.sh ${scripts}/run_format_check_cases.cmake
  ${tests_dir}/..)
set_tests_properties(SourceCheck.EverySourceKeepsTheProjectFormat
                     SourceCheck.TheFormatCheckFindsPlantedFiles PROPERTIES SKIP_RETURN_CODE 77)

# A number field's arrows are the field's own (SpinNumberField::AddArrows): the next window
# that makes a spin control or handles a spin event itself fails.
tarvex_source_check(NoWindowHandlesSpinArrowsItself TheSpinArrowCheckFindsPlantedSpins
  ${scripts}/check_spin_arrows.py ${scripts}/run_spin_arrow_check_cases.cmake
  ${tests_dir}/..)
