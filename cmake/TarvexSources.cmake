# Source discovery. Every subsystem folder under src/ contributes its files by
# convention, so a new file needs no edit here:
#   src/<subsystem>/**/*.cpp          headless core (tarvex-core)
#   src/<subsystem>/**/ui/**/*.cpp    wxWidgets layer (tarvex-gui)
#   src/gui/**/*.cpp                  wxWidgets pieces every ui/ folder shares (tarvex-gui)
#   *_main.cpp                        program entry points, linked by their program only

function(tarvex_collect_sources out_core out_gui)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.c)
  set(core "")
  set(gui "")
  foreach(f IN LISTS all)
    if(f MATCHES "_main\\.cpp$")
      continue()
    elseif(f MATCHES "/ui/" OR f MATCHES "/src/gui/")
      list(APPEND gui ${f})
    else()
      list(APPEND core ${f})
    endif()
  endforeach()
  set(${out_core} ${core} PARENT_SCOPE)
  set(${out_gui} ${gui} PARENT_SCOPE)
endfunction()

# The core must stay headless: refuse to configure when a core file names a wx header.
function(tarvex_check_core_headless)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.hpp)
  foreach(f IN LISTS files)
    if(f MATCHES "/ui/" OR f MATCHES "/src/gui/" OR f MATCHES "_main\\.cpp$")
      continue()
    endif()
    file(STRINGS ${f} hits REGEX "#[ \t]*include[ \t]*[<\"]wx/")
    if(hits)
      message(FATAL_ERROR "Core file ${f} includes a wxWidgets header; move it under a ui/ folder")
    endif()
  endforeach()
endfunction()
