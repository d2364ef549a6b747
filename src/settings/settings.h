// Every setting of the program, with its default, in one object for the whole process. Each
// owner's ini sections are a struct of their own (shell_settings.h, positioning_settings.h, ...)
// that Settings gathers, so a setting is found by its owner and read as AppSettings().m_x.
// Code reads and writes settings through AppSettings(); the ini store (settings/)
// loads it at start-up and writes it at exit. Members keep the names the rest of the
// program knows them by: m_ for what belonged to the application object, g_ for what
// was a program-wide global. The member initialisers are the start values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/export_file_settings.h"
#include "settings/import_settings.h"
#include "settings/instrument_file_settings.h"
#include "settings/kvr_settings.h"
#include "settings/positioning_settings.h"
#include "settings/processing_settings.h"
#include "settings/shell_settings.h"
#include "settings/view_settings.h"

namespace tarvex {

// Survey data model.
struct ModelSettings {
    // "Receiver  body length" of the resistivity receivers, metres.
    double m_dReceiverBodyLength = 0.6;
    // What a new reading array starts with: value bias (display units) and clock bias
    // (tenths of a second).
    double m_dDefaultFieldBias = 0.0;
    double m_dDefaultClockBias = 0.0;

    // [GRID]: the regular grid a simple survey is laid out on, and what the Grid Orientation
    // dialog starts from. Metres; the orientation is the code 0-15 of OrientationLayout.
    double g_dGridLineSpacing = 5.0;
    double g_dGridMarkSpacing = 20.0;
    double g_dGridXOrigin = 0.0;
    double g_dGridYOrigin = 0.0;
    int g_iGridOrientation = 0;
};

// [EXPORT]: the magnetometer export settings a new survey's grid starts with.
struct ExportDefaults {
    double g_dExportBias = 0.0;              // nT added to the sensor difference
    double g_dExportSensorSeparation = 1.0;  // metres
    int g_iExportSensorLayout = 0;           // 0-8
    int g_iExportFileFormat = 0;             // 0-1
    int g_iExportOrderDirection = 1;         // 0-7
    // Columns chosen, and allowed by the sensor layout (not stored in the ini file): every
    // bit but 19 and 20, which no row writer has a field for.
    int32_t g_nExportColumnMask = static_cast<int32_t>(0xFFE7FFFFu);
    int32_t g_nExportAllowedMask = static_cast<int32_t>(0xFFE7FFFFu);
};

// Instrument download and instrument file formats.
struct InstrumentSettings {
    // "430_TIME_CORRECTION": seconds added to the times of decoded T-430 dumps (firmware
    // that wrote wrong years is corrected with 429496729.07).
    double m_d430TimeCorrection = 0.0;
};

// Values of one run that every new document copies.
struct DocumentSettings {
    // Set by the readers of resistivity data for the documents that follow.
    double g_dSampleInterval = 1.0;
};

// The one settings object: every owner's stored sections and the settings the model and the
// new documents take.
struct Settings : ShellSettings,
                  InstrumentFileSettings,
                  ImportSettings,
                  PositioningSettings,
                  ProcessingSettings,
                  KvrSettings,
                  ExportFileSettings,
                  ViewSettings {
    // Fills the lists that start with built-in entries (time patterns, converter devices).
    Settings();

    // [GRID] is model.g_dGrid…, [EXPORT] is exportDefaults. The coordinate-system catalogue
    // is CsCatalog() (positioning/cs_catalog.h).

    ModelSettings model;
    ExportDefaults exportDefaults;
    InstrumentSettings instruments;

    // The Aurix binary dump's open flag: File > Open sets it like the other open flags
    // (model/document/open_context.h), and loading [File] "Type" 12 re-arms it.
    int m_bOpenAurixBinary = 0;

    DocumentSettings document;
};

// Names of the capture groups the pattern-based GPS line parser looks up.
inline constexpr std::array<const char*, 6> g_aTimeGroupNames = {
    "date_month", "date_day", "date_year", "time_hh", "time_mm", "time_sec"};

// What the start values take from outside the program, so tests can fix it.
struct SettingsStartValues {
    int todayDay = 1, todayMonth = 1, todayYear = 2000;  // the local date
    std::string gpsBabelPath;                            // the converter found on PATH, or empty
};
// Today's local date and the first "gpsbabel" on PATH.
SettingsStartValues SystemStartValues();

Settings& AppSettings();
// Puts every setting back to its start value (start-up, and tests), including the
// coordinate-system record and the user's ellipsoid.
void ResetSettings();
void ResetSettings(const SettingsStartValues& start);
// The start values of a store, without touching the program's own.
void SetStartValues(Settings& settings, const SettingsStartValues& start);

}  // namespace tarvex
