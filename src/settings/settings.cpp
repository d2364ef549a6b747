/*
 * Owns the one Settings object of the process and gives it its start values. Every accessor goes
 * through TheSettings(), which on first use fills the storage in Stored() from the member
 * initialisers, the constructor's built-in lists, and then the date and converter path taken from
 * the system. ResetSettings() writes to the same storage, so it may run before or after the first
 * access.
 */
#include "settings/settings.h"

#include <ctime>
#include <optional>
#include <utility>

#include "platform/folders.h"
#include "settings/base_gps_presets.h"
#include "settings/cs_info.h"

namespace tarvex {

namespace {

// The converter devices offered before the user adds any.
const std::vector<std::pair<std::string, std::string>>& DefaultBabelDevices() {
    static const std::vector<std::pair<std::string, std::string>> devices = {
        {"gpx", "GPX XML File"},
        {"baroiq", "Brauniger IQ Series Barograph Download"},
        {"delbin", "DeLorme PN-20/PN-30/PN-40 USB only protocol"},
        {"garmin", "Garmin serial/USB protocol"},
        {"dg-100", "GlobalSat DG-100/BT-335 Download"},
        {"m241", "Holux M-241 (MTK based) download"},
        {"magellan", "Magellan serial only protocol"},
        {"mtk", "MTK Logger (iBlue 747,Qstarz BT-1000,...) download"},
        {"navilink", "NaviGPS GT-11/BGT-11 Download"},
        {"skytraq", "SkyTraq Venus based loggers download"},
        {"wbt", "Wintec WBT-100/200 GPS Download"},
        {"nmea", "NNEA 0183 sentences"},
    };
    return devices;
}

// The program's settings, made on first use with the system's start values, unless a reset
// made them first: a test or benchmark that starts with a reset then looks for those values
// once (the converter's search along PATH is most of what making the settings costs).
std::optional<Settings>& Stored() {
    static std::optional<Settings> settings;
    return settings;
}

Settings& TheSettings() {
    // The initialiser runs once; later calls return the bound reference without testing the
    // optional again.
    static Settings& settings = []() -> Settings& {
        std::optional<Settings>& stored = Stored();
        // An earlier reset has already filled the storage, and filling it again would lose the
        // start values that reset was given, such as a test's fixed date.
        if (!stored) {
            stored.emplace();
            SetStartValues(*stored, SystemStartValues());
        }
        return *stored;
    }();
    return settings;
}

}  // namespace

Settings::Settings() {
    // A copy, so later changes to the settings' list leave the built-in table intact for the next
    // reset.
    positioning.m_mapBabelDevices = DefaultBabelDevices();
    FillBaseGpsPresets(positioning.m_awBaseRegexKinds, positioning.m_aBaseRegexNames,
                       positioning.m_aBaseRegexes);
#ifdef TARVEX_DEFAULT_FTP_SITE
    shell.m_strFtpSite = TARVEX_DEFAULT_FTP_SITE;
#endif
}

SettingsStartValues SystemStartValues() {
    SettingsStartValues start;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the conversion fails, the date keeps its initial 1 January 2000.
    if (::localtime_r(&now, &local)) {
        start.todayDay = local.tm_mday;
        // tm_mon counts from 0 and tm_year from 1900: May 2003 arrives as 4 and 103 and is stored
        // as 5 and 2003.
        start.todayMonth = local.tm_mon + 1;
        start.todayYear = local.tm_year + 1900;
    }
    start.gpsBabelPath = FindOnPath("gpsbabel").string();
    return start;
}

// Overwrites just these four positioning fields; whatever else the store holds stays as it was.
void SetStartValues(Settings& settings, const SettingsStartValues& start) {
    settings.positioning.m_nBaseGpsDay = start.todayDay;
    settings.positioning.m_nBaseGpsMonth = start.todayMonth;
    settings.positioning.m_nBaseGpsYear = start.todayYear;
    settings.positioning.m_strGpsBabelPath = start.gpsBabelPath;
}

Settings& AppSettings() { return TheSettings(); }

ShellSettings& AppShellSettings() { return TheSettings().shell; }
InstrumentFileSettings& AppInstrumentFileSettings() { return TheSettings().instrumentFiles; }
ImportSettings& AppImportSettings() { return TheSettings().imports; }
PositioningSettings& AppPositioningSettings() { return TheSettings().positioning; }
ProcessingSettings& AppProcessingSettings() { return TheSettings().processing; }
KvrSettings& AppKvrSettings() { return TheSettings().kvr; }
ExportFileSettings& AppExportFileSettings() { return TheSettings().exportFiles; }
ViewSettings& AppViewSettings() { return TheSettings().views; }
ModelSettings& AppModelSettings() { return TheSettings().model; }
ExportDefaults& AppExportDefaults() { return TheSettings().exportDefaults; }
InstrumentSettings& AppInstrumentSettings() { return TheSettings().instruments; }
DocumentSettings& AppDocumentSettings() { return TheSettings().document; }

void ResetSettings(const SettingsStartValues& start) {
    Settings fresh;
    SetStartValues(fresh, start);
    std::optional<Settings>& stored = Stored();
    // Assigning keeps the existing object in place, so struct references handed out by the
    // accessors stay valid and show the new values. References to elements inside its lists do not
    // survive.
    if (stored)
        *stored = std::move(fresh);
    else
        stored.emplace(std::move(fresh));
    // The coordinate-system record is kept outside Settings, so replacing the object does not
    // reset it.
    ResetCsSettings();
}

void ResetSettings() { ResetSettings(SystemStartValues()); }

}  // namespace tarvex
