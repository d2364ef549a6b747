# Shared by the whole-program checks of the desktop program: a fresh settings folder, the
# window lister, and a run that must end with exit code 0.

# A new, empty settings folder ${DIR}/<name> as XDG_CONFIG_HOME; ${ini} is its settings file.
macro(tarvex_fresh_settings name)
  set(config ${DIR}/${name})
  file(REMOVE_RECURSE ${config})
  file(MAKE_DIRECTORY ${config})
  set(ENV{XDG_CONFIG_HOME} ${config})
  unset(ENV{TARVEX_INI})
  set(ini ${config}/tarvex/tarvex.ini)
endmacro()

# Ends the check (as passed) where xwininfo (x11-utils) is not installed.
macro(tarvex_need_xwininfo)
  find_program(XWININFO xwininfo)
  if(NOT XWININFO)
    message("xwininfo (x11-utils) not installed: nothing to look at the windows with")
    return()
  endif()
endmacro()

# ${var} becomes a shell command that runs the shell line on a display of its own under a
# window manager (openbox), or stays empty where openbox, xvfb-run or xprop is missing. A
# manager changes how windows come up: GTK waits for it to tell a window's border before the
# window is shown, and it places windows itself, so what a user sees on a desktop is checked
# there; its own display keeps the manager away from the other checks' windows. The line
# runs once the manager has taken the display; ${script} is where the command is kept.
macro(tarvex_under_window_manager_command var script line)
  set(${var} "")
  find_program(OPENBOX openbox)
  find_program(XVFB_RUN xvfb-run)
  find_program(XPROP xprop)
  if(OPENBOX AND XVFB_RUN AND XPROP)
    file(WRITE ${script}
         "\"${OPENBOX}\" >/dev/null 2>&1 & wm=$!\n"
         "for i in $(seq 50); do \"${XPROP}\" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.2; done\n"
         "${line}\n"
         "rc=$?\n"
         "kill $wm; wait $wm\n"
         "exit $rc\n")
    set(${var} "\"${XVFB_RUN}\" -a -s \"-screen 0 1280x1024x24 -noreset\" sh \"${script}\"")
  else()
    message("openbox, xvfb-run or xprop not installed: no window manager to check under")
  endif()
endmacro()

# A shell command that waits (up to about ten seconds) until a window of the desktop program
# with that title is on the display, and prints 1, or 0 when none came. Windows of other
# programs on the same display (test programs, say) do not count.
macro(tarvex_wait_for_window_command var title)
  set(${var} "w=0; for i in $(seq 50); do if \"${XWININFO}\" -root -tree | grep '\"${title}\"' | grep -q '(\"tarvex\"'; then w=1; break; fi; sleep 0.2; done; echo $w")
endmacro()

# Runs the shell line; ${out} and ${err} hold what it wrote. Fails unless it ended with 0.
macro(tarvex_run_ok what line timeout)
  execute_process(COMMAND sh -c "${line}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT ${timeout})
  message("${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: tarvex ended with '${rc}'")
  endif()
endmacro()

# Runs the shell line, which prints 1 once the window it waits for is up, with a fresh
# settings folder ${DIR}/<config>, as tarvex_run_ok; fails with `missing` unless the window came.
macro(tarvex_run_until_shown what config line timeout missing)
  tarvex_fresh_settings(${config})
  tarvex_run_ok("${what}" "${line}" ${timeout})
  if(NOT out MATCHES "^1\n")
    message(FATAL_ERROR "${missing}")
  endif()
endmacro()

# Fails when what the program wrote to standard error tells of memory freed twice, overrun or
# otherwise misused (glibc's own checks, or the sanitizers where the build has them).
macro(tarvex_expect_no_memory_fault what text)
  foreach(fault "AddressSanitizer" "double free" "free\\(\\)" "corruption" "runtime error")
    if("${text}" MATCHES "${fault}")
      message(FATAL_ERROR "${what}: '${fault}'")
    endif()
  endforeach()
endmacro()
