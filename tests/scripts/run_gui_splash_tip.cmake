# Starts the desktop program twice with a fresh settings folder, as a user would: the
# splash shows, the first tip of the shipped tips file follows when its time is up, and
# ending the program while the tip is open (SIGTERM) still closes it cleanly. The second
# start goes on with the next tip.
include(${CMAKE_CURRENT_LIST_DIR}/gui_program.cmake)
tarvex_need_xwininfo()
tarvex_fresh_settings(splash-config)
set(positions "")
foreach(run 1 2)
  tarvex_run_ok("run ${run}, after SIGTERM with the tip open"
                "\"${EXE}\" & p=$!; sleep 1.5; \"${XWININFO}\" -root -tree | grep -c 'Tarvex splash'; sleep 3.5; \"${XWININFO}\" -root -tree | grep -c 'Tip of the Day'; kill -TERM $p; wait $p" 60)
  string(REPLACE "\n" ";" counts "${out}")
  list(FILTER counts EXCLUDE REGEX "^$")
  if(NOT counts STREQUAL "1;1")
    message(FATAL_ERROR "run ${run}: splash and tip windows counted ${counts}, expected 1 and 1")
  endif()
  file(STRINGS ${ini} position REGEX "^FilePos=")
  list(APPEND positions ${position})
endforeach()
message("positions: ${positions}")
list(GET positions 0 first)
list(GET positions 1 second)
if(first STREQUAL second OR first STREQUAL "")
  message(FATAL_ERROR "the second start did not go on with the next tip (${positions})")
endif()
