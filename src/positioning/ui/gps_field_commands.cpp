#include "positioning/ui/gps_field_commands.h"

#include <wx/frame.h>

#include "app/launchers/gps_download_launch.h"
#include "settings/settings_handover.h"
#include "settings/settings.h"
#include "gui/command_ids.h"
#include "positioning/gps_babel/babel_command.h"
#include "positioning/gps_routes/survey_plan.h"
#include "positioning/ui/gps_babel_wizard.h"
#include "positioning/ui/gps_survey_wizard.h"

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
        outcome.addToRecentFiles = AppSettings().m_nBabelWizardOption != 0;
        outcome.gpsPreset = GpsPositionsPreset();
        outcome.secondPreset = wizard.m_dataPreset;
        return outcome;
    };
    return services;
}

void InstallGpsFieldCommands(wxFrame& frame) {
    frame.Bind(wxEVT_MENU, [&frame](wxCommandEvent&) {
        LaunchGpsDownloadWizard(AppSettings(), GpsDownloadServicesWithWizard(&frame));
    }, cmd::kGpsDownloadWizard);
    frame.Bind(wxEVT_MENU, [&frame](wxCommandEvent&) {
        LaunchWithSettings(GpsSurveyLaunch(), AppSettings(), [&frame](const std::string& title, Settings& working) {
            CGpsSurveyWizard wizard(&frame, title, GpsSurveyPlan::FromSettings(working));
            if (!wizard.Run()) return DialogEnd::Cancel;
            wizard.m_plan.StoreIn(working);
            return DialogEnd::Finish;
        });
    }, cmd::kGpsSurveyWizard);
}

}  // namespace tarvex
