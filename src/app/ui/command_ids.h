// Command ids of the main window's menus and toolbars. The framework's standard commands
// keep wx's own ids, so its document manager routes Save, Print and the like; the
// program's commands keep the numbers they have always had.
#pragma once

#include <wx/defs.h>

namespace tarvex::cmd {

// wx accepts command ids below 0x7FFF only; the program's higher numbers move down by
// 30000 (its own ids stay clear of wx's reserved 4999-5999 that way).
constexpr int Id(int programId) { return programId < 0x7FFF ? programId : programId - 30000; }

// File
inline constexpr int kFileNew = wxID_NEW;      // the download choice
inline constexpr int kFileOpen = wxID_OPEN;
inline constexpr int kFileSave = wxID_SAVE;
inline constexpr int kFileSaveAs = wxID_SAVEAS;
inline constexpr int kFilePrint = wxID_PRINT;
inline constexpr int kPrintSetup = wxID_PRINT_SETUP;
inline constexpr int kImportT410 = Id(32900);
inline constexpr int kImportT430 = Id(32902);
inline constexpr int kImportAscii = Id(32970);
inline constexpr int kImportRbs = Id(32978);
inline constexpr int kFieldNotes = Id(32951);
inline constexpr int kInterpolateGpsWizard = Id(32940);
inline constexpr int kDestripeWizard = Id(32941);
inline constexpr int kBaseGpsWizard = Id(32971);
inline constexpr int kGpsDownloadWizard = Id(32973);
inline constexpr int kGpsSurveyWizard = Id(32979);
inline constexpr int kOptions = Id(32975);
inline constexpr int kBinaryToAscii = Id(32943);
inline constexpr int kExcess3ToAscii = Id(32958);
inline constexpr int kEm61ToAscii = Id(32959);
inline constexpr int kCompareLines = Id(32960);
inline constexpr int kSimulateKvr = Id(32962);
inline constexpr int kQuendaBinToAscii = Id(32966);
inline constexpr int kPathToUtm = Id(32969);
inline constexpr int kT440Converter = Id(32977);
inline constexpr int kSurferToKvr = Id(32942);

// Recent files: ten ids of their own (the framework's MRU range holds only nine).
inline constexpr int kRecentFileFirst = 24000;

// View
inline constexpr int kViewMainToolbar = Id(59392);
inline constexpr int kViewStatusBar = Id(59393);
inline constexpr int kViewScaleToolbar = Id(32879);

// Scale
inline constexpr int kZoomInXY = Id(32772);
inline constexpr int kZoomOutXY = Id(32773);
inline constexpr int kFitInWindow = Id(32774);
inline constexpr int kAlwaysFit = Id(32775);
inline constexpr int kTrueCoordinates = Id(32776);
inline constexpr int kZoomInX = Id(32777);
inline constexpr int kZoomInY = Id(32778);
inline constexpr int kZoomOutX = Id(32779);
inline constexpr int kZoomOutY = Id(32780);
inline constexpr int kWindowZoom = 117;

// Help
inline constexpr int kTipOfTheDay = 108;
inline constexpr int kHelpIndex = Id(57666);
inline constexpr int kPdfManual = Id(32948);
inline constexpr int kKvrManual = Id(32949);
inline constexpr int kCheckForUpdates = Id(32976);
inline constexpr int kAbout = wxID_ABOUT;
inline constexpr int kContextHelp = wxID_CONTEXT_HELP;

// Status-bar panes
inline constexpr int kPaneLine = 59142;
inline constexpr int kPaneMark = 59143;
inline constexpr int kPaneX = 59144;
inline constexpr int kPaneY = 59145;
inline constexpr int kPaneDateTime = 59146;
inline constexpr int kPaneField = 59147;
inline constexpr int kPaneReading = 59148;

}  // namespace tarvex::cmd
