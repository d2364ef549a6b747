// Command ids of the main window's menus and toolbars. The framework's standard commands
// keep wx's own ids, so its document manager routes Save, Print and the like; the
// program's commands keep the numbers they have always had.
#pragma once

#include <wx/defs.h>

namespace tarvex::cmd {

// File
inline constexpr int kFileNew = wxID_NEW;      // the download choice
inline constexpr int kFileOpen = wxID_OPEN;
inline constexpr int kFileSave = wxID_SAVE;
inline constexpr int kFileSaveAs = wxID_SAVEAS;
inline constexpr int kFilePrint = wxID_PRINT;
inline constexpr int kPrintSetup = wxID_PRINT_SETUP;
inline constexpr int kImportT410 = 32900;
inline constexpr int kImportT430 = 32902;
inline constexpr int kImportAscii = 32970;
inline constexpr int kImportRbs = 32978;
inline constexpr int kFieldNotes = 32951;
inline constexpr int kInterpolateGpsWizard = 32940;
inline constexpr int kDestripeWizard = 32941;
inline constexpr int kBaseGpsWizard = 32971;
inline constexpr int kGpsDownloadWizard = 32973;
inline constexpr int kGpsSurveyWizard = 32979;
inline constexpr int kOptions = 32975;
inline constexpr int kBinaryToAscii = 32943;
inline constexpr int kExcess3ToAscii = 32958;
inline constexpr int kEm61ToAscii = 32959;
inline constexpr int kCompareLines = 32960;
inline constexpr int kSimulateKvr = 32962;
inline constexpr int kQuendaBinToAscii = 32966;
inline constexpr int kPathToUtm = 32969;
inline constexpr int kT440Converter = 32977;
inline constexpr int kSurferToKvr = 32942;

// Recent files: ten ids of their own (the framework's MRU range holds only nine).
inline constexpr int kRecentFileFirst = 34000;

// View
inline constexpr int kViewMainToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kViewScaleToolbar = 32879;

// Scale
inline constexpr int kZoomInXY = 32772;
inline constexpr int kZoomOutXY = 32773;
inline constexpr int kFitInWindow = 32774;
inline constexpr int kAlwaysFit = 32775;
inline constexpr int kTrueCoordinates = 32776;
inline constexpr int kZoomInX = 32777;
inline constexpr int kZoomInY = 32778;
inline constexpr int kZoomOutX = 32779;
inline constexpr int kZoomOutY = 32780;
inline constexpr int kWindowZoom = 117;

// Help
inline constexpr int kTipOfTheDay = 108;
inline constexpr int kHelpIndex = 57666;
inline constexpr int kPdfManual = 32948;
inline constexpr int kKvrManual = 32949;
inline constexpr int kCheckForUpdates = 32976;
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
