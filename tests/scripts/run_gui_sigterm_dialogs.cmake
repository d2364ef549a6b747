# Ends the desktop program with SIGTERM, as a logout does, while a question is open: the
# one asked while the file given with --open loads (a message box, run by GTK in a loop of
# its own, which wx neither lists nor ends). The question ends as Cancel and the program
# closes cleanly with exit code 0 (under AddressSanitizer: with no report of memory freed
# twice or overrun). The start-up tip, a dialog of the program's own, has its SIGTERM
# check with the splash.
include(${CMAKE_CURRENT_LIST_DIR}/gui_program.cmake)
tarvex_need_xwininfo()
set(work ${DIR}/sigterm-dialogs)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
# A sample interval the program asks about.
file(WRITE ${work}/rate.stn "99 0 0 2\r\n 48000.000  48010.000 10:00:00.00 01/02/03  0\r\n")

# name : windows named "Tarvex" to wait for : whether the question must have shown.
# With two, SIGTERM comes while the open's question is up. With one, it comes as soon as the
# main window is there, before or while the queued open asks: the program must end either way.
foreach(check "question open:2:1" "main window only:1:0")
  string(REPLACE ":" ";" parts "${check}")
  list(GET parts 0 what)
  list(GET parts 1 count)
  list(GET parts 2 must_show)
  tarvex_fresh_settings(sigterm-dialog-config)
  # Counts the program's windows by their name: the main window and the message box are named
  # "Tarvex", GTK's hidden leader windows "tarvex" (their class names "Tarvex" too, so the
  # name alone is matched: counting the class could take a leader for the question).
  set(wait "w=0; for i in $(seq 300); do n=$(\"${XWININFO}\" -root -tree | grep -c '\"Tarvex\": (\"tarvex\"'); if [ \"$n\" -ge ${count} ]; then w=1; break; fi; sleep 0.1; done; echo $w")
  tarvex_run_ok("SIGTERM with the ${what}"
                "\"${EXE}\" --nologo --open \"${work}/rate.stn\" & p=$!; ${wait}; kill -TERM $p; wait $p" 90)
  if(must_show AND NOT out MATCHES "^1\n")
    message(FATAL_ERROR "rate.stn: the question did not show")
  endif()
  tarvex_expect_no_memory_fault("SIGTERM with the ${what}" "${err}")
endforeach()
