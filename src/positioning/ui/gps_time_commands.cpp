#include "positioning/ui/gps_time_commands.h"

#include <wx/frame.h>

#include "app/settings.h"
#include "app/ui/command_ids.h"
#include "model/app_pcre.h"
#include "positioning/ui/gps_base_wizard.h"

namespace tarvex {
namespace {

// The settings take the wizard's lists, patterns and choices only when it ends with Finish.
void RunBaseGpsWizard(wxFrame* frame) {
    if (!AppPcre().IsLoaded()) return;
    CGpsBaseWizard wizard(frame, GpsBaseWizardValues::FromSettings(AppSettings()), AppSettings());
    if (wizard.Run()) wizard.m_values.StoreIn(AppSettings());
}

}  // namespace

void InstallGpsTimeCommands(wxFrame& frame) {
    frame.Bind(wxEVT_MENU, [&frame](wxCommandEvent&) { RunBaseGpsWizard(&frame); }, cmd::kBaseGpsWizard);
    // Without the regular-expression library no pattern can be read.
    frame.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(AppPcre().IsLoaded()); }, cmd::kBaseGpsWizard);
}

}  // namespace tarvex
