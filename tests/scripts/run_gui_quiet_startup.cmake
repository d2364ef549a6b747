# Starts the desktop program as a user does, with a survey to open (its map window, with
# scroll bars, comes up while the main window is laid out), with a magnetometer log (its
# reading window fills the status bar's panes as it comes up, before the tab strip has its
# size) and without; GTK must warn of nothing while the windows come up and go (a scroll bar
# given less room than it needs makes GTK print a "Gtk-CRITICAL" line for every layout pass,
# a tab strip drawn before it is laid out a "Gtk-WARNING"), on a bare display and under a
# window manager.
include(${CMAKE_CURRENT_LIST_DIR}/gui_program.cmake)
tarvex_need_xwininfo()
set(work ${DIR}/quiet-startup)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
# Two lines of five readings between their end marks.
set(survey "99 0 0 1\r\n")
foreach(line 1 2)
  math(EXPR y "${line} * 10")
  string(APPEND survey "3         0.000       ${y}.000 10:00:0${line}.00 01/02/03          0           ${line}           0   0\r\n")
  foreach(r 1 2 3 4 5)
    string(APPEND survey "0   4800${r}.000  4801${r}.000 10:0${line}:0${r}.00 01/02/03   0\r\n")
  endforeach()
  string(APPEND survey "3       110.000       ${y}.000 10:0${line}:09.00 01/02/03          5           ${line}           1   0\r\n")
endforeach()
file(WRITE ${work}/quiet.stn "${survey}")
# A logger's readings: decimal hours and the field, a reading a second.
set(log "")
foreach(r RANGE 119)
  math(EXPR field "48000 + ${r} % 7")
  math(EXPR hours "80000 + ${r} * 10000 / 3600")
  string(SUBSTRING ${hours} 1 4 tenThousandths)
  string(APPEND log "8.${tenThousandths},${field}.00\n")
endforeach()
file(WRITE ${work}/10152A.d01 "${log}")

tarvex_wait_for_window_command(shown "Tarvex")
foreach(args "--nologo --open \"${work}/quiet.stn\"" "--nologo --open \"${work}/10152A.d01\""
             "--nologo")
  # The survey's window comes up inside the main window, which keeps its title.
  set(start "\"${EXE}\" ${args} & p=$!; ${shown}; sleep 3; kill -TERM $p; wait $p")
  # On the test's display as it is, and under a window manager, which shows the main window
  # only once it has told its border.
  tarvex_under_window_manager_command(managed ${work}/managed.sh "${start}")
  foreach(line "${start}" "${managed}")
    if(line STREQUAL "")
      continue()
    endif()
    tarvex_run_until_shown("start with ${args}" quiet-startup-config "${line}" 60
                           "${args}: the main window did not come up")
    if(err MATCHES "(Gtk|Gdk|GLib|GLib-GObject)-(CRITICAL|WARNING)")
      message(FATAL_ERROR "${args}: GTK warned while the windows came up")
    endif()
  endforeach()
endforeach()
