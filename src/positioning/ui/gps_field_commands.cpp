/*
 * Registers the survey wizard as a menu command of a frame; each launch builds a plan from the
 * working settings, runs the wizard on it and stores the plan back on Finish.
 */
#include "positioning/ui/gps_field_commands.h"

#include <wx/frame.h>

#include "gui/command_ids.h"
#include "gui/frame_commands.h"
#include "positioning/gps_routes/survey_plan.h"
#include "positioning/ui/gps_survey_wizard.h"
#include "settings/settings_handover.h"

namespace tarvex {

void InstallGpsFieldCommands(wxFrame& frame) {
    // The frame is captured by reference, so it must outlive the registered command.
    const auto run = [&frame] {
        LaunchWithSettings(GpsSurveyLaunch(), AppSettings(),
                           [&frame](const std::string& title, Settings& working) {
                               CGpsSurveyWizard wizard(&frame, title,
                                                       GpsSurveyPlan::FromSettings(working));
                               // Cancel returns before StoreIn, so the working settings stay as
                               // they were.
                               if (!wizard.Run()) return DialogEnd::Cancel;
                               wizard.m_plan.StoreIn(working);
                               return DialogEnd::Finish;
                           });
    };
    RegisterFrameCommand(frame, {cmd::kGpsSurveyWizard,
                                 {EveryWindowItem(slot::kFileWizards, "GPS Survey Wizard....", 4)},
                                 run});
}

}  // namespace tarvex
