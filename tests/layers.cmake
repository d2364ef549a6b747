# The folders of src/ are layers (src/LAYERS): an include against them fails this check, naming
# the file and line, and the check itself is tried on made-up trees with planted faults.
# The system's interpreter first: a version manager's shim on PATH costs seconds a start.
find_program(TARVEX_LAYER_CHECK_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TARVEX_LAYER_CHECK_PYTHON)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(TARVEX_LAYER_CHECK_PYTHON ${Python3_EXECUTABLE})
endif()
add_test(NAME SourceCheck.FoldersKeepToTheirLayers
         COMMAND ${TARVEX_LAYER_CHECK_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_layers.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/.. ${CMAKE_CURRENT_SOURCE_DIR}/scripts/layers_known.txt)
add_test(NAME SourceCheck.TheLayerCheckFindsPlantedIncludes
         COMMAND ${CMAKE_COMMAND} -DPYTHON=${TARVEX_LAYER_CHECK_PYTHON}
                 -DCHECK=${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_layers.py
                 -DTREE=${CMAKE_CURRENT_BINARY_DIR}/layer_check_trees
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_layer_check_cases.cmake)
set_tests_properties(SourceCheck.FoldersKeepToTheirLayers SourceCheck.TheLayerCheckFindsPlantedIncludes
                     PROPERTIES LABELS "source_checks")
