# What the case runners of the source checks with an allowed list share: the list's own rule
# and the report of the cases that went wrong (collected in the caller's `failed`).

# An allowed entry must say why: the check refuses the list (exit 2, "has no reason").
# The check's command follows the arguments.
function(expect_reason_required root planted)
  file(WRITE ${root}/${planted} "int x\n")
  file(WRITE ${root}/allowed.txt "${planted}\n")
  execute_process(COMMAND ${ARGN} ${root} ${root}/allowed.txt RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "has no reason")
    list(APPEND failed "an allowed file without a reason: exit ${rc}\n${err}")
    set(failed "${failed}" PARENT_SCOPE)
  endif()
endfunction()

# One case's outcome: the caller's `rc` must be `expected` and its `out` must match `text`
# (an empty `text` when the case names nothing in the report); a miss goes to the caller's
# `failed` with what the check said.
function(expect_case_outcome name expected text)
  if(NOT rc EQUAL expected)
    list(APPEND failed "${name}: exit ${rc}, expected ${expected}\n${out}${err}")
  elseif(NOT text STREQUAL "" AND NOT out MATCHES "${text}")
    list(APPEND failed "${name}: the report does not say \"${text}\"\n${out}")
  endif()
  set(failed "${failed}" PARENT_SCOPE)
endfunction()

function(report_failed_cases)
  if(failed)
    string(JOIN "\n" text ${failed})
    message(FATAL_ERROR "${text}")
  endif()
endfunction()

# Splits a case "a@b@c" of the runners' tables into the named variables, in order, and sets
# `folder` to a folder name made from the first.
macro(case_fields entry)
  string(REPLACE "@" ";" case_parts "${entry}")
  set(case_index 0)
  foreach(case_var ${ARGN})
    list(GET case_parts ${case_index} ${case_var})
    math(EXPR case_index "${case_index} + 1")
  endforeach()
  string(MAKE_C_IDENTIFIER "${${ARGV1}}" folder)
endmacro()
