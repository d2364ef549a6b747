# Precompiled headers for the units that include wxWidgets: the GUI library and the GUI test
# programs (these with GoogleTest too, one header shared by all of them through REUSE_FROM).
#
# Off by default: measured with GCC 12, loading a precompiled header of wxWidgets costs 1.5-2 s
# of system time a unit (the compiler relocates the whole image), which eats what it saves in
# parsing: about 8% of a GUI unit's compile time, nothing for the GUI tests, and less than
# nothing for the headless units and plain GoogleTest programs, which therefore get none. It
# also makes every unit it touches miss a cache warmed without it. Turn it on where the
# compiler loads them cheaply.
#
# The headers are included in every unit of the target, so with it on a unit that forgets one
# of them still compiles; the default build keeps each unit on its own includes.
option(TARVEX_PCH "Precompile the wxWidgets and GoogleTest headers of the GUI units" OFF)

set(TARVEX_PCH_STD <algorithm> <functional> <memory> <string> <vector>)
set(TARVEX_PCH_WX <wx/app.h> <wx/button.h> <wx/checkbox.h> <wx/choice.h> <wx/dialog.h> <wx/menu.h>
    <wx/sizer.h> <wx/stattext.h> <wx/string.h> <wx/textctrl.h>)
set(TARVEX_PCH_GTEST <gtest/gtest.h>)

# tarvex_precompile(<target> PRIVATE <header>...): the target precompiles the headers;
# tarvex_precompile(<target> REUSE_FROM <owner>): the target uses the owner's precompiled
# header. Both must then be compiled with the same definitions and options (GCC ignores a
# header built with others and parses the headers again: a mismatch costs time, never
# correctness).
function(tarvex_precompile target)
  if(NOT TARVEX_PCH)
    return()
  endif()
  target_precompile_headers(${target} ${ARGN})
  # ccache reuses a unit's object only when it sees what the precompiled header holds: the
  # header goes through the preprocessor, and the launcher grants the cache the leeway it
  # needs (CMakeLists.txt).
  if(CMAKE_CXX_COMPILER_LAUNCHER AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()
