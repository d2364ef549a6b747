# The incomplete stand-in library the regular-expression binding tests load. It lands beside
# the test programs, where they look for it (TARVEX_BIN_DIR).
add_library(tarvex_pcre2_stub SHARED ${CMAKE_CURRENT_SOURCE_DIR}/support/pcre2_stub/pcre2_stub.c)
set_target_properties(tarvex_pcre2_stub PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
add_dependencies(tarvex-testsupport tarvex_pcre2_stub)
