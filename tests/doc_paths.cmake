# Every path docs/architecture.md and README.md name exists: a move or a rename that leaves the
# docs behind fails this check, and the check itself is tried on planted stale paths.
# The same interpreter as the layering check; this file is included before layers.cmake (name
# order), so it looks for it first and layers.cmake then finds it in the cache.
if(NOT TARVEX_LAYER_CHECK_PYTHON)
  find_program(TARVEX_LAYER_CHECK_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
endif()
if(NOT TARVEX_LAYER_CHECK_PYTHON)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(TARVEX_LAYER_CHECK_PYTHON ${Python3_EXECUTABLE})
endif()
add_test(NAME SourceCheck.EveryPathTheDocsNameExists
         COMMAND ${TARVEX_LAYER_CHECK_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_doc_paths.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/.. ${CMAKE_CURRENT_SOURCE_DIR}/../docs/architecture.md
                 ${CMAKE_CURRENT_SOURCE_DIR}/../README.md)
add_test(NAME SourceCheck.TheDocPathCheckFindsPlantedPaths
         COMMAND ${CMAKE_COMMAND} -DPYTHON=${TARVEX_LAYER_CHECK_PYTHON}
                 -DCHECK=${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_doc_paths.py
                 -DTREE=${CMAKE_CURRENT_BINARY_DIR}/doc_path_check_trees
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_doc_path_check_cases.cmake)
set_tests_properties(SourceCheck.EveryPathTheDocsNameExists SourceCheck.TheDocPathCheckFindsPlantedPaths
                     PROPERTIES LABELS "source_checks")
