#include "app/ui/gps_download_command.h"

#include <wx/frame.h>

#include "app/launchers/gps_download_launch.h"
#include "gui/command_ids.h"
#include "model/document/open_context.h"
#include "positioning/gps_babel/babel_command.h"
#include "positioning/ui/gps_babel_wizard.h"
#include "settings/settings.h"

namespace tarvex {

GpsDownloadServices GpsDownloadServicesWithWizard(wxFrame* parent) {
    GpsDownloadServices services = DefaultGpsDownloadServices();
    services.wizard = [parent](const std::string& title, Settings& working, const std::string& styleFile) {
        CGpsBabelWizard wizard(parent, title, GpsBabelWizardValues::FromSettings(working, styleFile));
        GpsDownloadOutcome outcome;
        if (!wizard.Run()) return outcome;
        wizard.m_values.StoreIn(working);
        outcome.end = DialogEnd::Finish;
        outcome.convertedFile = wizard.m_strSurferPath;
        const GpsBabelWizardValues& v = wizard.m_values;
        outcome.sourceName = IsFileFormat(v.format) ? v.inputFile : v.saveSurfer ? v.surferFile : v.format;
        outcome.deleteConverted = wizard.m_bSurferTemporary;
        outcome.addToRecentFiles = OpenState().m_nBabelWizardOption != 0;
        outcome.gpsPreset = GpsPositionsPreset();
        outcome.secondPreset = wizard.m_dataPreset;
        return outcome;
    };
    return services;
}

void InstallGpsDownloadCommand(wxFrame& frame) {
    frame.Bind(wxEVT_MENU, [&frame](wxCommandEvent&) {
        LaunchGpsDownloadWizard(AppSettings(), GpsDownloadServicesWithWizard(&frame));
    }, cmd::kGpsDownloadWizard);
}

}  // namespace tarvex
