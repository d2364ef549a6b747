#include "app/ui/gps_download_command.h"

#include <wx/frame.h>

#include "app/launchers/gps_download_launch.h"
#include "gui/command_ids.h"
#include "gui/frame_commands.h"
#include "import/surfer/surfer_import_settings.h"
#include "import/ui/surfer_import_dlg.h"
#include "positioning/gps_babel/babel_command.h"
#include "positioning/ui/gps_babel_wizard.h"
#include "settings/import_settings.h"

namespace tarvex {

namespace {

// How the converted positions are read: longitude, latitude, date and time columns, as the
// converter's style file writes them.
TSurferImportSettings GpsPositionsPreset() {
    TSurferImportSettings preset;
    preset.iXColumn = 0;
    preset.iYColumn = 1;
    preset.bLonLat = 1;
    preset.iDateColumn = 3;
    preset.iTimeColumn = 4;
    preset.iLoadMode = kSurferPositionsOnly;
    preset.bUseLines = 0;
    preset.iImporterMode = kSurferReadPositions;
    return preset;
}

}  // namespace

GpsDownloadServices GpsDownloadServicesWithWizard(wxFrame* parent) {
    GpsDownloadServices services = DefaultGpsDownloadServices();
    services.wizard = [parent](const std::string& title, Settings& working,
                               const std::string& styleFile) {
        CGpsBabelWizard wizard(parent, title,
                               GpsBabelWizardValues::FromSettings(working, styleFile));
        // How the column file named on the last page is read, from the import's own dialog.
        // What the user sets there is the user's, kept for the next column file as File >
        // Open keeps it (columns and advanced block alike).
        wizard.m_defineDataFile = [](wxWindow* page, const std::string& dataFile) {
            CSurferImportDlg dialog(page);
            dialog.LoadFrom(SurferImportSettings(), AppImportSettings());
            if (!dialog.ReadColumnNames(dataFile)) return false;
            if (dialog.ShowModal() != wxID_OK) return false;
            dialog.StoreInto(SurferImportSettings(), AppImportSettings());
            return true;
        };
        GpsDownloadOutcome outcome;
        if (!wizard.Run()) return outcome;
        wizard.m_values.StoreIn(working);
        outcome.end = DialogEnd::Finish;
        outcome.convertedFile = wizard.m_strSurferPath;
        const GpsBabelWizardValues& v = wizard.m_values;
        outcome.sourceName = IsFileFormat(v.format) ? v.inputFile
                             : v.saveSurfer         ? v.surferFile
                                                    : v.format;
        outcome.deleteConverted = wizard.m_bSurferTemporary;
        // The files the wizard opens are its own conversions: they stay off the recent list.
        outcome.addToRecentFiles = false;
        outcome.gpsPreset = GpsPositionsPreset();
        outcome.secondPreset = SurferImportSettings();
        return outcome;
    };
    return services;
}

void InstallGpsDownloadCommand(wxFrame& frame) {
    RegisterFrameCommand(
        frame, {cmd::kGpsDownloadWizard,
                {EveryWindowItem(slot::kFileWizards, "GPS data download wizard...", 3)},
                [&frame] {
                    LaunchGpsDownloadWizard(AppSettings(), GpsDownloadServicesWithWizard(&frame));
                }});
}

}  // namespace tarvex
