# The calendar-check check on tiny made-up source trees: each case plants one line and says
# whether the check must fail on it.
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/allowed_list_cases.cmake)
file(REMOVE_RECURSE ${TREE})

# name @ file @ line planted (no semicolons: they split CMake lists, ";" stands as SEMI) @
# expected exit code (0 passes, 1 fails)
set(cases
  "a day of 1-31@src/instruments/rbs/planted.cpp@    if (month < 1 || month > 12 || day < 1 || day > 31) return 0SEMI@1"
  "a day checked alone@src/import/planted.cpp@    if (day > 31) return 0SEMI@1"
  "a month in a member@src/import/planted.cpp@    if (t.month > 12) return 0SEMI@1"
  "an hour through a pointer@src/import/planted.cpp@    if (p->m_nHour >= 24) return 0SEMI@1"
  "minutes in an array@src/positioning/planted.cpp@    if (++x.v[kMinute] >= 60) x.v[kMinute] = 0SEMI@1"
  "seconds of 60@src/import/planted.cpp@    if (seconds < 0.0 || seconds >= 60.0) return 0SEMI@1"
  "the end first@src/import/planted.cpp@    if (59 < minute) return 0SEMI@1"
  "a clamp of the day@src/positioning/ui/planted.cpp@    wxDateTime date(std::clamp(m_values.day, 1, 31))SEMI@1"
  "an excuse without a reason@src/import/planted.cpp@    if (month > 12) std::swap(month, day)SEMI  // not a range check:@1"
  "the calendar's own check@src/positioning/planted.cpp@    if (!CivilDateFault(year, month, day).empty()) return 0SEMI@0"
  "a count of another thing@src/import/planted.cpp@    if (count > 12 || channel >= 60) return 0SEMI@0"
  "a shift@src/import/planted.cpp@    const uint32_t hours = p[3] << 24SEMI@0"
  "another number@src/import/planted.cpp@    if (day > 310) return 0SEMI@0"
  "excused on its line@src/import/planted.cpp@    if (month > 12) std::swap(month, day)SEMI  // not a range check: a day written first@0"
  "a comment@src/import/planted.cpp@    // if (day > 31) return 0SEMI@0"
  "inside the calendar@src/platform/civil_calendar.cpp@    if (month < 1 || month > 12) return {}SEMI@0"
)

set(failed "")
foreach(entry IN LISTS cases)
  case_fields("${entry}" name path line expected)
  string(REPLACE "SEMI" ";" line "${line}")
  set(root ${TREE}/${folder})
  file(WRITE ${root}/${path} "// made up\nint Read() {\n${line}\n}\n")
  execute_process(COMMAND ${PYTHON} ${CHECK} ${root}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # A failing case must name the planted line.
  set(named "")
  if(expected EQUAL 1)
    set(named "${path}:3:")
  endif()
  expect_case_outcome("${name}" ${expected} "${named}")
endforeach()
report_failed_cases()
