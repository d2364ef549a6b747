# The format check on a tiny made-up tree with the project's .clang-format: a file in the
# format passes, a file out of it fails by name, and --fix brings it into the format.
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${TREE})
file(COPY ${CMAKE_CURRENT_LIST_DIR}/../../.clang-format DESTINATION ${TREE})
file(WRITE ${TREE}/src/a/kept.cpp "int Twice(int x) { return 2 * x; }\n")

function(run_check out_rc out_text)
  execute_process(COMMAND bash ${CHECK} ${TREE} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failed "")
run_check(rc text)
if(rc EQUAL 77)
  message("${text}")
  return()
endif()
if(NOT rc EQUAL 0)
  list(APPEND failed "a tree in the format: exit ${rc}, expected 0\n${text}")
endif()

file(WRITE ${TREE}/tests/b/loose_test.cpp "int  Thrice( int x ){return 3*x;}\n")
run_check(rc text)
if(NOT rc EQUAL 1 OR NOT text MATCHES "tests/b/loose_test.cpp: not in the project's format")
  list(APPEND failed "a file out of the format: exit ${rc}, expected 1 naming it\n${text}")
endif()
if(text MATCHES "kept.cpp")
  list(APPEND failed "a file in the format is named too\n${text}")
endif()

run_check(rc text --fix)
run_check(rc text)
if(NOT rc EQUAL 0)
  list(APPEND failed "after --fix: exit ${rc}, expected 0\n${text}")
endif()

if(failed)
  string(JOIN "\n" report ${failed})
  message(FATAL_ERROR "${report}")
endif()
