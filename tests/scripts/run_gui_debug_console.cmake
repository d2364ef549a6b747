# Starts the desktop program with "[DEBUG] CONSOLE WINDOW=1": the console window opens,
# and ending the program (SIGTERM closes the main window) ends it although the console is
# still open.
include(${CMAKE_CURRENT_LIST_DIR}/gui_program.cmake)
tarvex_need_xwininfo()
tarvex_fresh_settings(console-config)
file(WRITE ${ini} "[DEBUG]\nCONSOLE WINDOW=1\n")
tarvex_wait_for_window_command(console "Debug console")
tarvex_run_ok("with its debug console, after SIGTERM" "\"${EXE}\" --nologo & p=$!; ${console}; kill -TERM $p; wait $p" 30)
if(NOT out MATCHES "^1\n")
  message(FATAL_ERROR "no debug console window")
endif()
