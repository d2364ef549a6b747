# Whole-program checks: the programs start, say what they should and exit as they should.
if(TARVEX_GUI)
  add_test(NAME GuiSmoke.MainWindowOpens
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tarvex>
                   -DPNG=${CMAKE_BINARY_DIR}/screenshots/main_window.png
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_gui_smoke.cmake)
  set_tests_properties(GuiSmoke.MainWindowOpens PROPERTIES LABELS "app/gui" TIMEOUT 120)
  add_test(NAME GuiSmoke.ScreenshotWithADialogOpenQuitsCleanly
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tarvex> -DWITH_DIALOGS=ON
                   -DPNG=${CMAKE_BINARY_DIR}/screenshots/main_window_dialog.png
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_gui_smoke.cmake)
  set_tests_properties(GuiSmoke.ScreenshotWithADialogOpenQuitsCleanly PROPERTIES LABELS "app/gui"
                       TIMEOUT 240)
endif()
if(TARVEX_GUI)
  add_test(NAME GuiSmoke.StartupSigtermSavesSettings
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tarvex> -DDIR=${CMAKE_BINARY_DIR}/screenshots
                   -DSECTIONS=43 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_gui_sigterm.cmake)
  set_tests_properties(GuiSmoke.StartupSigtermSavesSettings PROPERTIES LABELS "app/gui" TIMEOUT 120)
endif()
if(TARVEX_GUI)
  add_test(NAME GuiSmoke.SigtermWithADialogOpenClosesCleanly
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tarvex> -DDIR=${CMAKE_BINARY_DIR}/screenshots
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_gui_sigterm_dialogs.cmake)
  set_tests_properties(GuiSmoke.SigtermWithADialogOpenClosesCleanly PROPERTIES LABELS "app/gui"
                       TIMEOUT 240)
endif()
if(TARVEX_GUI)
  # The program started as a user starts it: splash and tips, the debug console.
  foreach(check SplashThenTipsAtStartup:splash_tip DebugConsoleEndsWithTheProgram:debug_console
                GtkWarnsOfNothingAtStartup:quiet_startup)
    string(REPLACE ":" ";" parts ${check})
    list(GET parts 0 name)
    list(GET parts 1 script)
    add_test(NAME GuiSmoke.${name}
             COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tarvex> -DDIR=${CMAKE_BINARY_DIR}/screenshots
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_gui_${script}.cmake)
    set_tests_properties(GuiSmoke.${name} PROPERTIES LABELS "app/gui" TIMEOUT 120)
  endforeach()
endif()
if(TARVEX_GUI)
  # A question of a file opened from the command line is centred on the main window.
  add_test(NAME GuiSmoke.CommandLineOpenAsksCentredOnTheMainWindow
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tarvex> -DDIR=${CMAKE_BINARY_DIR}/screenshots
                   -DSURVEY=${CMAKE_CURRENT_SOURCE_DIR}/unspool/golden/sample.program.stn
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_gui_open_question_centred.cmake)
  set_tests_properties(GuiSmoke.CommandLineOpenAsksCentredOnTheMainWindow PROPERTIES
                       LABELS "app/gui" TIMEOUT 120)
endif()
if(TARVEX_GUI)
  # `tarvex --help` prints its usage and ends before any window, even without a display.
  add_test(NAME Program.HelpPrintsUsageWithoutStartingTheWindow
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tarvex> -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_help.cmake)
  set_tests_properties(Program.HelpPrintsUsageWithoutStartingTheWindow PROPERTIES LABELS "app" TIMEOUT 60)
endif()
if(TARVEX_GUI)
  # The desktop program's checks find its windows on the shared display by name and class,
  # which every running copy shares: one copy at a time, so a check never takes another
  # copy's window for its own (and signals a program that has not started yet).
  get_property(program_checks DIRECTORY PROPERTY TESTS)
  list(FILTER program_checks INCLUDE REGEX "^GuiSmoke\\.")
  set_property(TEST ${program_checks} APPEND PROPERTY RESOURCE_LOCK tarvex_program_windows)
endif()
