# Starts the desktop program with "[DEBUG] CONSOLE WINDOW=1": the console window opens,
# what the program writes to stderr still reaches stderr, and ending the program (SIGTERM
# closes the main window) ends it although the console is still open.
find_program(XWININFO xwininfo)
if(NOT XWININFO)
  message("xwininfo (x11-utils) not installed: nothing to look at the windows with")
  return()
endif()
set(config ${DIR}/console-config)
file(REMOVE_RECURSE ${config})
file(MAKE_DIRECTORY ${config}/tarvex)
file(WRITE ${config}/tarvex/tarvex.ini "[DEBUG]\nCONSOLE WINDOW=1\n")
set(ENV{XDG_CONFIG_HOME} ${config})
unset(ENV{TARVEX_INI})
execute_process(COMMAND sh -c "\"${EXE}\" --nologo & p=$!; sleep 3; \"${XWININFO}\" -root -tree | grep -c '\"Debug console\"'; kill -TERM $p; wait $p"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tarvex with its debug console ended with '${rc}' after SIGTERM")
endif()
if(NOT out MATCHES "^1\n")
  message(FATAL_ERROR "no debug console window")
endif()
