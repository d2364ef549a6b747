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

# Three surveys given at once, each asking its survey type: the next file's question comes up
# while the one before is still open, each in a loop inside the one below. SIGTERM ends them,
# the top one first, and the program closes with exit code 0 (a program still running after
# thirty seconds is ended with -9 and fails the check).
tarvex_fresh_settings(sigterm-stacked-config)
set(stn ${CMAKE_CURRENT_LIST_DIR}/../unspool/golden/sample.program.stn)
set(files "")
foreach(n 1 2 3)
  configure_file(${stn} ${work}/survey${n}.stn COPYONLY)
  string(APPEND files " \"${work}/survey${n}.stn\"")
endforeach()
set(wait "w=0; for i in $(seq 300); do n=$(\"${XWININFO}\" -root -tree | grep -c '\"430 Survey Information\": (\"tarvex\"'); if [ \"$n\" -ge 2 ]; then w=1; break; fi; sleep 0.1; done; echo $w")
set(bounded "for i in $(seq 150); do kill -0 $p 2>/dev/null || break; sleep 0.2; done; if kill -0 $p 2>/dev/null; then echo 'still running'; kill -9 $p; wait $p; exit 1; fi; wait $p")
tarvex_run_ok("SIGTERM with one question over another"
              "\"${EXE}\" --nologo --open${files} & p=$!; ${wait}; kill -TERM $p; ${bounded}" 90)
tarvex_expect_no_memory_fault("SIGTERM with one question over another" "${err}")
