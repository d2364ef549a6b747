# Starts the desktop program with --smoke-test, which shows the main window, saves a
# screenshot and quits; checks the exit code, the title it reports and the PNG.
# With -DWITH_DIALOGS=ON it also opens, each in a run of its own, files that show a dialog
# while they open: a station file whose sample interval it asks about (a GTK message box)
# and an observatory file (the column import dialog, one of the program's own). The
# screenshot is taken with the dialog open, and the program must still quit cleanly.
include(${CMAKE_CURRENT_LIST_DIR}/gui_program.cmake)
get_filename_component(dir ${PNG} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
set(ENV{TARVEX_INI} ${dir}/smoke.ini)

set(runs "none")
if(WITH_DIALOGS)
  file(WRITE ${dir}/smoke-question.stn "99 0 0 2\r\n 48000.000  48010.000 10:00:00.00 01/02/03  0\r\n")
  file(WRITE ${dir}/smoke-columns.min
       " Format                 IAGA-2002                                    |\r\n"
       "DATE       TIME         DOY        X         Y         Z         F   |\r\n"
       "2011-09-01 00:00:47.000 244       -32.12     26.31     15.45  48000.00\r\n"
       "2011-09-01 00:01:47.000 244       -32.08     26.20     15.46  48001.00\r\n")
  set(runs smoke-question.stn smoke-columns.min)
endif()

foreach(opened IN LISTS runs)
  set(open_args "")
  if(NOT opened STREQUAL "none")
    set(open_args --nologo --open ${dir}/${opened})
  endif()
  file(REMOVE ${PNG})
  execute_process(COMMAND ${EXE} ${open_args} --smoke-test=${PNG}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
  message("${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${opened}: tarvex exited with ${rc}")
  endif()
  tarvex_expect_no_memory_fault("${opened}, the smoke test's quit" "${err}")
  if(NOT err MATCHES "main window \"Tarvex\"")
    message(FATAL_ERROR "${opened}: the main window did not report its title")
  endif()
  if(NOT EXISTS ${PNG})
    message(FATAL_ERROR "${opened}: no screenshot at ${PNG}")
  endif()
  file(SIZE ${PNG} size)
  if(size LESS 1000)
    message(FATAL_ERROR "${opened}: screenshot ${PNG} is too small (${size} bytes)")
  endif()
endforeach()
