# stnprobe: what the station reader makes of the generated sample file, checked against the
# expectation written down beside the reader's tests.
add_executable(stnprobe ${CMAKE_CURRENT_SOURCE_DIR}/tools/stnprobe_main.cpp)
target_link_libraries(stnprobe PRIVATE tarvex-testsupport)
add_test(NAME StationReader.ProbeMatchesExpectation
         COMMAND stnprobe --expect ${CMAKE_CURRENT_SOURCE_DIR}/instruments/station/sample_probe.expected)
set_tests_properties(StationReader.ProbeMatchesExpectation PROPERTIES LABELS "instruments/station")
