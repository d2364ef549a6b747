# dumpgen: example compressed T-430 dumps from the test encoder, for tests and trials.
add_executable(dumpgen ${CMAKE_CURRENT_SOURCE_DIR}/tools/dumpgen_main.cpp)
target_link_libraries(dumpgen PRIVATE tarvex-testsupport)
