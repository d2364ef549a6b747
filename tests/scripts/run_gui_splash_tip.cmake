# Starts the desktop program twice with a fresh settings folder, as a user would: the
# splash shows, the first tip of the shipped tips file follows when its time is up, and
# ending the program while the tip is open (SIGTERM) still closes it cleanly. The second
# start goes on with the next tip.
include(${CMAKE_CURRENT_LIST_DIR}/gui_program.cmake)
tarvex_need_xwininfo()
tarvex_fresh_settings(splash-config)
tarvex_wait_for_window_command(splash "Tarvex splash")
tarvex_wait_for_window_command(tip "Tip of the Day")
set(positions "")
foreach(run 1 2)
  tarvex_run_ok("run ${run}, after SIGTERM with the tip open"
                "\"${EXE}\" & p=$!; ${splash}; ${tip}; kill -TERM $p; wait $p" 60)
  if(NOT out MATCHES "^1\n1\n")
    message(FATAL_ERROR "run ${run}: the splash and then the tip did not both show")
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
