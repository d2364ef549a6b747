// Every setting of the program, with its default, in one object for the whole process. Each
// owner's ini sections are a struct of their own (shell_settings.h, positioning_settings.h, ...)
// that Settings holds as a member, so a setting is found by its owner and read as
// AppKvrSettings().m_x, AppShellSettings().m_x, ...; the ini store (settings/) loads the whole
// at start-up and writes it at exit. Members keep the names the rest of the
// program knows them by: m_ for what belonged to the application object, g_ for what
// was a program-wide global. The member initialisers are the start values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/document_settings.h"
#include "settings/export_defaults.h"
#include "settings/export_file_settings.h"
#include "settings/import_settings.h"
#include "settings/instrument_file_settings.h"
#include "settings/instrument_settings.h"
#include "settings/kvr_settings.h"
#include "settings/model_settings.h"
#include "settings/positioning_settings.h"
#include "settings/processing_settings.h"
#include "settings/shell_settings.h"
#include "settings/view_settings.h"

namespace tarvex {

// The one settings object: every owner's stored sections and the settings the model and the
// new documents take, each owner's struct a member of its own. Only the ini store and what
// works on every section at once sees the whole; an owner includes its struct's header and
// reads its values through that header's accessor (AppKvrSettings(), ...).
struct Settings {
    // Fills the lists that start with built-in entries (time patterns, converter devices).
    Settings();

    ShellSettings shell;
    InstrumentFileSettings instrumentFiles;
    ImportSettings imports;
    PositioningSettings positioning;
    ProcessingSettings processing;
    KvrSettings kvr;
    ExportFileSettings exportFiles;
    ViewSettings views;

    // [GRID] is model.g_dGrid…, [EXPORT] is exportDefaults. The coordinate-system catalogue
    // is CsCatalog() (positioning/cs_catalog.h).
    ModelSettings model;
    ExportDefaults exportDefaults;
    InstrumentSettings instruments;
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
