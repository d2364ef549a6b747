# `tarvex --help` without a display: exit code 0, the usage on standard output naming the
# switches and the environment variables, nothing on standard error.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
execute_process(COMMAND ${EXE} --help
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tarvex --help exited with ${rc}: ${err}")
endif()
foreach(named --open --nologo TARVEX_INI TARVEX_SERIAL_PORTS)
  string(FIND "${out}" "${named}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the usage does not name ${named}:\n${out}")
  endif()
endforeach()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "tarvex --help wrote to standard error:\n${err}")
endif()
