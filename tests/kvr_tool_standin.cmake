# The stand-in for the external KVR tools: the tests copy it under each tool's name.
add_executable(kvr-tool-standin ${CMAKE_CURRENT_SOURCE_DIR}/kvr/standin/kvr_tool_standin.cpp)
target_link_libraries(kvr-tool-standin PRIVATE tarvex-core)
foreach(t test_kvr_tools test_kvr_ui test_saving)
  if(TARGET ${t})
    add_dependencies(${t} kvr-tool-standin)
    target_compile_definitions(${t} PRIVATE KVR_TOOL_STANDIN="$<TARGET_FILE:kvr-tool-standin>")
  endif()
endforeach()
