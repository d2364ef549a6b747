# Whole-program checks: the programs start, say what they should and exit as they should.
if(TARVEX_GUI)
  add_test(NAME GuiSmoke.MainWindowOpens
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tarvex>
                   -DPNG=${CMAKE_BINARY_DIR}/screenshots/main_window.png
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_gui_smoke.cmake)
  set_tests_properties(GuiSmoke.MainWindowOpens PROPERTIES LABELS "app/gui" TIMEOUT 120)
endif()
if(TARVEX_GUI)
  add_test(NAME GuiSmoke.StartupSigtermSavesSettings
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tarvex> -DDIR=${CMAKE_BINARY_DIR}/screenshots
                   -DSECTIONS=43 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_gui_sigterm.cmake)
  set_tests_properties(GuiSmoke.StartupSigtermSavesSettings PROPERTIES LABELS "app/gui" TIMEOUT 120)
endif()
if(TARVEX_GUI)
  add_test(NAME GuiSmoke.SplashThenTipsAtStartup
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tarvex> -DDIR=${CMAKE_BINARY_DIR}/screenshots
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_gui_splash_tip.cmake)
  set_tests_properties(GuiSmoke.SplashThenTipsAtStartup PROPERTIES LABELS "app/gui" TIMEOUT 120)
endif()
if(TARVEX_GUI)
  add_test(NAME GuiSmoke.DebugConsoleEndsWithTheProgram
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tarvex> -DDIR=${CMAKE_BINARY_DIR}/screenshots
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_gui_debug_console.cmake)
  set_tests_properties(GuiSmoke.DebugConsoleEndsWithTheProgram PROPERTIES LABELS "app/gui" TIMEOUT 120)
endif()
