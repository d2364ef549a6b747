# The command-id check on tiny made-up headers: each case plants declarations beside the
# shared pair and says whether the check must fail and what its report must name.
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/allowed_list_cases.cmake)
file(REMOVE_RECURSE ${TREE})
set(shared_pair "inline constexpr int kPlotAllSensors = Id(32887);\ninline constexpr int kProfilesAll = Id(32887);\n")

# name @ planted declarations (\n between them) @ expected exit code @ what the report names
set(cases
  "the shared pair alone@@0@next free command id: Id.32888."
  "a number given twice@kDespike = Id(32882)\nkMedian = Id(32882)@1@kDespike .line [0-9]+., kMedian .line [0-9]+. share the id 2882"
  "a third name on a shared id@kThird = Id(32887)@1@share the id 2887"
  "a small number given twice@kLegend = 118\nkSlope = 118@1@share the id 118"
  "one stock id twice@kSave = wxID_SAVE\nkStore = wxID_SAVE@1@share the id wxID_SAVE"
  "wx's reserved range@kClash = 5100@1@kClash = 5100 lies in wx's reserved ids"
  "beyond wx's range@kHigh = 40000@1@outside the ids wx accepts"
  "among the recent files@kRecentFileFirst = 24000\nkNear = 24003@1@kNear = 24003 lies among the recent files"
)

set(failed "")
foreach(entry IN LISTS cases)
  string(REPLACE "@" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 planted)
  list(GET parts 2 expected)
  list(GET parts 3 reported)
  string(MAKE_C_IDENTIFIER "${name}" folder)
  set(root ${TREE}/${folder})
  string(REPLACE "\n" ";" declarations "${planted}")
  set(text "${shared_pair}")
  foreach(d IN LISTS declarations)
    string(APPEND text "inline constexpr int ${d};\n")
  endforeach()
  file(WRITE ${root}/command_ids.h "${text}")
  file(WRITE ${root}/shared.txt "kPlotAllSensors kProfilesAll | one number, two menus\n")
  execute_process(COMMAND ${PYTHON} ${CHECK} ${root}/command_ids.h ${root}/shared.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  expect_case_outcome("${name}" ${expected} "${reported}")
endforeach()

# A shared group must say why.
file(WRITE ${TREE}/no_reason/command_ids.h "${shared_pair}")
file(WRITE ${TREE}/no_reason/shared.txt "kPlotAllSensors kProfilesAll\n")
execute_process(COMMAND ${PYTHON} ${CHECK} ${TREE}/no_reason/command_ids.h ${TREE}/no_reason/shared.txt
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "have no reason")
  list(APPEND failed "a shared group without a reason: exit ${rc}\n${err}")
endif()
report_failed_cases()
