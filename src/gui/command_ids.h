// Command ids of the whole program: menus, toolbars, context menus, event tables and tests
// all take them from here. The framework's standard commands keep wx's own ids, so its
// document manager routes Save, Print and the like; the program's commands keep the
// numbers they have always had, moved into the range wx accepts.
#pragma once

#include <wx/defs.h>

namespace tarvex::cmd {

// wx accepts command ids below 0x7FFF only; the program's higher numbers move down by
// 30000 (its own ids stay clear of wx's reserved 4999-5999 that way).
constexpr int Id(int programId) { return programId < 0x7FFF ? programId : programId - 30000; }

// File
inline constexpr int kFileNew = wxID_NEW;  // the download choice
inline constexpr int kFileOpen = wxID_OPEN;
inline constexpr int kFileClose = wxID_CLOSE;
inline constexpr int kFileSave = wxID_SAVE;
inline constexpr int kFileSaveAs = wxID_SAVEAS;
inline constexpr int kFilePrint = wxID_PRINT;
inline constexpr int kPrintPreview = wxID_PREVIEW;
inline constexpr int kPrintSetup = wxID_PRINT_SETUP;
inline constexpr int kFileExport = Id(32846);
inline constexpr int kExportSurvey = Id(32844);  // the export of the toolbar, no menu item
inline constexpr int kExportFieldNotes = Id(32950);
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

// Recent files: ten ids of their own (the framework's MRU range holds only nine).
inline constexpr int kRecentFileFirst = 24000;

// Edit
inline constexpr int kEditUndo = wxID_UNDO;
inline constexpr int kEditOffset = Id(32947);

// View
inline constexpr int kViewMainToolbar = Id(59392);
inline constexpr int kViewStatusBar = Id(59393);
inline constexpr int kViewScaleToolbar = Id(32879);

// Scale (the views' zoom tools, then the plots' own entries)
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
inline constexpr int kGridLines = Id(32914);
inline constexpr int kStandardPositionSize = Id(32980);
inline constexpr int kSetMinMaxField = Id(32860);

// Survey Setup
inline constexpr int kGridSetting = Id(32847);
inline constexpr int kLocalSystemTransformation = Id(32963);
inline constexpr int kReplacePositionsFromFile = Id(32964);
inline constexpr int kCoordinatesNetwork = Id(32965);
inline constexpr int kMapOffset = Id(32901);
inline constexpr int kEmGeometry = Id(32937);
inline constexpr int kAurixSetup = Id(32939);
inline constexpr int kLineLaybacks = Id(32972);

// Gps
inline constexpr int kGpsMapStandard = Id(32884);
inline constexpr int kGpsMapQuenda = Id(32935);
inline constexpr int kUtmSetup = Id(32936);
inline constexpr int kGpsOffset = Id(32897);
inline constexpr int kTimeBias = Id(32895);
inline constexpr int kSmoothPosition = Id(32913);
inline constexpr int kConnectFlags = Id(32967);
inline constexpr int kCreatePathFromFlags = Id(32968);
inline constexpr int kUtmOffsets = Id(32907);

// The map's pop-up menus: plots
inline constexpr int kPlotLine = Id(32794);
inline constexpr int kPlotSegment = Id(32840);
inline constexpr int kPlotGrid = Id(32825);
inline constexpr int kPlotSurface = Id(32890);
inline constexpr int kPlotContours = Id(32893);
inline constexpr int kPlotSpectrum = Id(32923);
inline constexpr int kPseudosection = Id(32938);
inline constexpr int kGridSettingOfGrid = Id(32831);
// The map's Line menu: the line's layback.
inline constexpr int kLineLayback = 121;

// The map's pop-up menus: the geometry edits
inline constexpr int kEditReverseLineDirection = Id(32786);  // on no menu
inline constexpr int kEditDeleteLine = Id(32788);
inline constexpr int kEditRotateLine = Id(32793);
inline constexpr int kEditMovePositionTo = Id(32804);
inline constexpr int kEditDeletePosition = Id(32806);
inline constexpr int kEditReverseLineY = Id(32810);
inline constexpr int kEditReverseLineX = Id(32811);
inline constexpr int kEditReverseLineXY = Id(32812);
inline constexpr int kEditDeviateLineX = Id(32813);
inline constexpr int kEditDeviateLineY = Id(32814);
inline constexpr int kEditRotateGrid = Id(32815);
inline constexpr int kEditReverseAllX = Id(32816);
inline constexpr int kEditReverseAllXY = Id(32817);
inline constexpr int kEditReverseAllY = Id(32818);
inline constexpr int kEditReverseEvenXY = Id(32819);
inline constexpr int kEditReverseEvenY = Id(32820);
inline constexpr int kEditReverseEvenX = Id(32821);
inline constexpr int kEditReverseOddXY = Id(32822);
inline constexpr int kEditReverseOddY = Id(32823);
inline constexpr int kEditReverseOddX = Id(32824);
inline constexpr int kEditShiftGrid = Id(32829);
inline constexpr int kEditShiftLine = Id(32830);
inline constexpr int kEditShiftSegment = Id(32832);
inline constexpr int kEditReverseSegmentXY = Id(32833);
inline constexpr int kEditReverseSegmentY = Id(32834);
inline constexpr int kEditReverseSegmentX = Id(32835);
inline constexpr int kEditDeviateSegmentX = Id(32836);
inline constexpr int kEditDeviateSegmentY = Id(32837);
inline constexpr int kEditRotateSegment = Id(32838);
inline constexpr int kEditDeleteSegment = Id(32841);
inline constexpr int kEditShiftPosition = Id(32843);
inline constexpr int kEditShiftSelectedPositions = Id(32848);
inline constexpr int kEditShiftSelectedSegments = Id(32849);
inline constexpr int kEditReverseSelectedSegments = Id(32850);
inline constexpr int kEditReverseShiftSelectedSegments = Id(32851);
inline constexpr int kEditDeleteSelectedPositions = Id(32852);
inline constexpr int kEditReverseSelectedPositions = Id(32853);
inline constexpr int kEditReverseShiftSelectedPositions = Id(32854);
inline constexpr int kEditDeleteSelectedSegments = Id(32855);
inline constexpr int kEditLineUpSelected = Id(32886);

// Filter
inline constexpr int kFilterDespike = Id(32882);
inline constexpr int kFilterRemoveDropOuts = Id(32883);
inline constexpr int kFilterInterpolateDropOuts = Id(32891);
inline constexpr int kFilterDespikeSetup = Id(32892);
inline constexpr int kFilterSmoothDuplicateTimes = Id(32929);
inline constexpr int kRangeDespike = Id(32954);
inline constexpr int kSmoothSpline = Id(32955);
inline constexpr int kScaleChannel = Id(32956);
inline constexpr int kSmoothBaseStation = Id(32952);

// The base-station window's Diurnal Setup menu (its Scale data is kScaleChannel)
inline constexpr int kDiurnalParameters = Id(32845);

// Plot (the profile window) and its context menu
inline constexpr int kPlotAllSensors = Id(32887);
inline constexpr int kPlotSensorsSetup = Id(32888);
inline constexpr int kSetFrequencyRange = Id(32927);
inline constexpr int kSetGrids = Id(32904);
inline constexpr int kSetFlag = Id(32944);
inline constexpr int kRemoveAllFlags = Id(32945);
inline constexpr int kSlopeTool = 119;
// The contour and 3-D window: its grid export and the legend switch of its context menu.
inline constexpr int kExportGrid = Id(32903);
inline constexpr int kPlotColourLegend = 118;

// The map's Grid context menu: Plot Stack Profile On Top Of Map
inline constexpr int kProfilesSetup = Id(32888);
inline constexpr int kProfilesAll = Id(32887);
inline constexpr int kProfilesNone = Id(32931);
inline constexpr int kProfilesZoomIn = Id(32933);
inline constexpr int kProfilesZoomOut = Id(32934);

// KVR Tools
inline constexpr int kExportKvrFile = Id(32916);
inline constexpr int kSurferToKvr = Id(32942);
inline constexpr int kKvrModifyLines = Id(32924);
inline constexpr int kKvrMergeLines = Id(32925);
inline constexpr int kKvrSplitLine = Id(32926);
// KVR Tools > Legacy tools: the external processing tools
inline constexpr int kKvrSensorLag = Id(32917);
inline constexpr int kKvrHeadingCoefficients = Id(32918);
inline constexpr int kKvrIntegrateGradient = Id(32919);
inline constexpr int kKvrReconstructField = Id(32920);
inline constexpr int kKvrRelocateSensors = Id(32921);
inline constexpr int kKvrRemoveHeading = Id(32915);
inline constexpr int kReconstructField = Id(32961);

// Window
inline constexpr int kNewWindow = Id(57648);
inline constexpr int kViewMapWindow = Id(32856);
inline constexpr int kNextWindow = wxID_MDI_WINDOW_NEXT;
inline constexpr int kPreviousWindow = wxID_MDI_WINDOW_PREV;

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
