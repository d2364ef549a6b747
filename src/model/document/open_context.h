// The program-wide open parameters: what an opener learned about a file, handed to the
// document loader (the remembered serial-channel choice and the GPS correction file chosen
// with dumps among them), with the per-load report. What ties the documents of one run together is
// the run's session (run_session.h). None of it is stored: the settings file holds only what the
// user set.
//
// The members keep the names the rest of the program knows them by: an opener of any subsystem
// names its importer in `OpenState().importer` and the loader runs it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/document/run_session.h"

namespace tarvex {

// What the column-file opener decided before the load (the three column-import settings the
// loader itself tests): 0 "Positions & Data", 1 "Positions ONLY", 2 "Data ONLY",
// 3 "Use as base station".
struct ColumnImportChoice {
    int loadChoice = 0;
    bool xyAreLonLat = false;  // "Check here if X and Y represent longitude and latitude"
    bool useLines = true;      // "Don't use lines (all data in one line)" is off
};

// What an importer hands back to the loader besides filling the document's arrays.
// Reset by the loader before every import.
struct ImportReport {
    // XYZ, KVR and profiler imports: the importer's channel count and names (each may be longer
    // than a name-table entry; the loader fits them in).
    int channelCount = -1;  // -1: the importer reported no channel list
    std::vector<std::string> channelNames;
    // Logger and marine logs: the file kind's short and long names.
    std::string sourceName;
    std::string sourceName2;
    // Logger logs: the GR-800 reader's 24-bit value count and long-record flag, captured before
    // the reader goes away, for the channel naming.
    int gr800Values24 = 0;
    bool gr800LongRecord = false;
    // Column files: the START/STOP line texts of a column import that uses lines.
    std::vector<std::string> lineTexts;
    // RBS logs: the log's mode (0 channels, 1 positions, other: nothing loaded).
    int rbsMode = -1;
};

struct OpenContext {
    // --- set by the openers before the framework creates the document ---
    std::string importer;  // key of the importer the loader runs; empty: none
    int g_bOpenAsSurvey = 1;
    int g_bCascadeOpen = 0;
    int g_bAuxiliaryLoad = 0;
    int g_bOpenGeographic = 0;
    int g_bOpenMetricPositions = 0;
    int g_i410Year = 0;
    int g_i410SurveyType = 0;
    int g_i410ZeroDay = 0;
    int g_i410Layout = 0;          // line layout 0-3 of the T-410 file being opened
    int g_i430OpenSurveyType = 0;  // negative: the station file has its own survey header
    int g_bOpenQlx = 0;
    int g_nQlxValueCount = 0;
    int g_iQuendaFileKind = 0;
    int g_iXyzLayout = 0;  // the header layout of the XYZ file being opened (CheckXyzHeader)
    int g_iKvrFormatKind = 0;
    int g_bGridSetupAfterOpen = 0;
    int bLoadAsSimpleSurvey = 0;  // T-450 column loads: lay the survey out on its grid
    // Survey data open in the map view; a logger opener asks for the airborne view for one
    // open by clearing it.
    int g_bOpenInMapView = 1;
    // An instrument file is being opened as a channel of a logger: the openers ask nothing.
    int g_bLoggerChannelMode = 0;
    ColumnImportChoice columnImport;

    int g_bGpsOffsetMode = 0;  // the positions of a projected KVR database use a time lag

    // --- what File > Open chose for the files of its selection ---
    std::string m_strGpsCorrectionCsv;  // GPS correction file chosen with T-430 binary files
    // The serial channels of prefixed serial data: below 0 the next open asks the user.
    int m_nSerialSelection = -1;
    int m_nSerialValueCount = 0;
    std::vector<std::uint16_t> m_awSerialChannels;
    std::vector<std::string> m_aSerialChannelNames;
    // The positions the GPS download wizard opens join the recent files.
    int m_nBabelWizardOption = 0;

    // --- filled by the importer during one load ---
    ImportReport report;
    int m_nNmeaChecksumErrors = 0;  // of the current import, said once it is done
    int m_bGssiImportCancelled = 0;
};

// The one instance of the process.
OpenContext& OpenState();
// Back to the start-up values, the run's session (run_session.h) too (tests).
void ResetOpenState();

}  // namespace tarvex
