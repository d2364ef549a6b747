# Opens a station file without a survey header from the command line, as a desktop's file
# association does, under a window manager: the question it asks ("430 Survey Information")
# comes up centred on the main window, as it does through File > Open, not in the screen's
# corner over the menu bar. A question asked while the main window is not yet on the screen
# has no window to be centred on.
include(${CMAKE_CURRENT_LIST_DIR}/gui_program.cmake)
tarvex_need_xwininfo()
set(work ${DIR}/open-question-centred)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(COPY_FILE ${SURVEY} ${work}/survey.stn)

tarvex_wait_for_window_command(asked "430 Survey Information")
# The windows' places on the screen, the question's and the main window's, while it asks.
set(places "\"${XWININFO}\" -root -tree | grep -E '\"(430 Survey Information|Tarvex)\": \\\\(\"tarvex\"'")
tarvex_under_window_manager_command(
  managed ${work}/managed.sh
  "\"${EXE}\" --nologo --open \"${work}/survey.stn\" & p=$!; ${asked}; sleep 1; ${places}; kill -TERM $p; wait $p")
if(managed STREQUAL "")
  return()
endif()
tarvex_run_until_shown("--open with a question" open-question-config "${managed}" 90
                       "the question of the file opened from the command line did not come up")
# xwininfo's tree: "<width>x<height>+<x>+<y>  +<x on screen>+<y on screen>".
set(geometry "([0-9]+)x([0-9]+)[+-][0-9]+[+-][0-9]+ +\\+(-?[0-9]+)\\+(-?[0-9]+)")
foreach(window question:430\ Survey\ Information frame:Tarvex)
  string(REPLACE ":" ";" parts "${window}")
  list(GET parts 0 name)
  list(GET parts 1 title)
  if(NOT out MATCHES "\"${title}\": \\(\"tarvex\" \"Tarvex\"\\) +${geometry}")
    message(FATAL_ERROR "no place on the screen found for \"${title}\"")
  endif()
  math(EXPR ${name}_x "${CMAKE_MATCH_3} + ${CMAKE_MATCH_1} / 2")
  math(EXPR ${name}_y "${CMAKE_MATCH_4} + ${CMAKE_MATCH_2} / 2")
endforeach()
# The manager's title bar above the question moves its middle by half the bar's height.
math(EXPR dx "${question_x} - ${frame_x}")
math(EXPR dy "${question_y} - ${frame_y}")
if(dx GREATER 40 OR dx LESS -40 OR dy GREATER 40 OR dy LESS -40)
  message(FATAL_ERROR "the question's middle (${question_x}, ${question_y}) is not the main "
                      "window's (${frame_x}, ${frame_y})")
endif()
