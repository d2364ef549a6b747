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

foreach(check "rate.stn:Tarvex:2")
  string(REPLACE ":" ";" parts "${check}")
  list(GET parts 0 file)
  list(GET parts 1 title)
  list(GET parts 2 count)
  tarvex_fresh_settings(sigterm-dialog-config)
  # Waits until the program shows `count` windows of that title (the main window shares
  # the message box's).
  set(wait "w=0; for i in $(seq 100); do n=$(\"${XWININFO}\" -root -tree | grep '\"${title}\"' | grep -c '(\"tarvex\"'); if [ \"$n\" -ge ${count} ]; then w=1; break; fi; sleep 0.2; done; echo $w")
  tarvex_run_ok("SIGTERM with ${file}'s dialog open"
                "\"${EXE}\" --nologo --open \"${work}/${file}\" & p=$!; ${wait}; sleep 1; kill -TERM $p; wait $p" 90)
  if(NOT out MATCHES "^1\n")
    message(FATAL_ERROR "${file}: the dialog \"${title}\" did not show")
  endif()
  tarvex_expect_no_memory_fault("${file}, after SIGTERM" "${err}")
endforeach()
